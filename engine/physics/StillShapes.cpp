/*
 * Keeps lists of collider shapes and tells from them whether a query box could meet one. add sorts
 * a collider's fixtures by body type: static ones go into columns along x or the wide list, others
 * into a list per layer, with a bit mask marking the layers in use. The slot records where the
 * entries went, so remove needs the slot that add filled and the same owner. mayOverlap reads all
 * of these and leans towards true: true may be a false alarm, while false lets the caller skip its
 * query.
 */
#include "engine/physics/StillShapes.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

// GetAABB gives the first member of the child's proxy record, which holds
// the child's id in the broad-phase tree.
const b2FixtureProxy* proxyOf(const b2Fixture& f, int32 child) {
  return reinterpret_cast<const b2FixtureProxy*>(&f.GetAABB(child));
}

// The enlarged box stored in the tree, which is what a world query tests, and not the tight box of
// the shape.
const b2AABB& treeBox(const b2Fixture& f, int32 child) {
  return f.GetBody()->GetWorld()->GetContactManager().m_broadPhase.GetFatAABB(proxyOf(f, child)->proxyId);
}

template <typename List, typename Owner>
void eraseOwner(List& list, const Owner* owner) {
  list.erase(std::remove_if(list.begin(), list.end(), [owner](const auto& s) { return s.owner == owner; }), list.end());
}

}  // namespace

bool StillShapes::span(const b2AABB& box, int32_t& first, int32_t& last) {
  constexpr float kFarthest = 1.0e6f;
  const float lo = box.lowerBound.x, hi = box.upperBound.x;
  // The limit also keeps the casts below in range: 1e6 / 4 is at most 250000 columns to either
  // side.
  if (!(lo >= -kFarthest && hi <= kFarthest && lo <= hi)) return false;  // NaN fails too
  // floor rather than a plain cast, which would round negative values towards zero. A box from x =
  // -5 to 9 gives -1.25 and 2.25, so columns -2 to 2.
  first = static_cast<int32_t>(std::floor(lo / kColumnWidth));
  last = static_cast<int32_t>(std::floor(hi / kColumnWidth));
  return last - first < kWidestSpan;
}

// Grows the row of columns at either end so that it stays gapless. With columns 3 and 4 present,
// asking for 1 inserts two in front and sets firstColumn_ to 1; asking for 6 then resizes to 6
// columns. Growing can move the columns, so the returned reference holds just until the next call.
std::vector<StillShapes::Placed>& StillShapes::column(int32_t at) {
  if (columns_.empty()) {
    firstColumn_ = at;
    columns_.resize(1);
  } else if (at < firstColumn_) {
    columns_.insert(columns_.begin(), static_cast<size_t>(firstColumn_ - at), {});
    firstColumn_ = at;
  } else if (at - firstColumn_ >= static_cast<int32_t>(columns_.size())) {
    columns_.resize(static_cast<size_t>(at - firstColumn_ + 1));
  }
  return columns_[static_cast<size_t>(at - firstColumn_)];
}

void StillShapes::add(Slot& slot, const void* owner, int layer, bool sensor, const std::vector<b2Fixture*>& fixtures) {
  // Listing a collider again replaces its old entries, which is how a moved static body gets its
  // new boxes in.
  if (slot.layer >= 0) remove(slot, owner);
  if (layer < 0 || layer >= 32 || fixtures.empty()) return;
  slot = Slot{};
  slot.layer = layer;
  slot.sensor = sensor;
  // The first fixture speaks for all of them, as they must sit on one body.
  slot.isStatic = fixtures.front()->GetBody()->GetType() == b2_staticBody;
  const uint32_t bit = 1u << layer;
  if (!slot.isStatic) {
    // The entries point into the fixtures' proxy records, so the collider must be removed here
    // before its fixtures are destroyed.
    std::vector<Moving>& list = (sensor ? movingSensors_ : movingSolids_)[static_cast<size_t>(layer)];
    for (const b2Fixture* f : fixtures)
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) list.push_back({owner, proxyOf(*f, i), f->GetBody()});
    (sensor ? movingSensorLayers_ : movingSolidLayers_) |= bit;
    return;
  }
  bool any = false;
  for (const b2Fixture* f : fixtures) {
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      const Placed placed{owner, treeBox(*f, i), bit, sensor};
      int32_t first = 0, last = 0;
      if (!span(placed.box, first, last)) {
        wide_.push_back(placed);
        slot.wide = true;
        continue;
      }
      for (int32_t at = first; at <= last; ++at) column(at).push_back(placed);
      // The range covers all the boxes together. Boxes in columns 2 to 3 and 7 to 8 give 2 to 8,
      // and remove finds nothing of this owner in 4 to 6.
      slot.firstColumn = any ? std::min(slot.firstColumn, first) : first;
      slot.lastColumn = any ? std::max(slot.lastColumn, last) : last;
      any = true;
    }
  }
}

void StillShapes::remove(Slot& slot, const void* owner) {
  if (slot.layer < 0) return;
  if (!slot.isStatic) {
    const auto layer = static_cast<size_t>(slot.layer);
    std::vector<Moving>& list = (slot.sensor ? movingSensors_ : movingSolids_)[layer];
    eraseOwner(list, owner);
    // The layer's bit may go only when no other collider is left in the list, or mayOverlap would
    // pass over the others.
    if (list.empty()) (slot.sensor ? movingSensorLayers_ : movingSolidLayers_) &= ~(1u << layer);
  } else {
    // A slot whose boxes are all wide still has the range 0 to -1, so this loop does nothing for
    // it.
    for (int32_t at = std::max(slot.firstColumn, firstColumn_);
         at <= slot.lastColumn && at - firstColumn_ < static_cast<int32_t>(columns_.size()); ++at)
      eraseOwner(columns_[static_cast<size_t>(at - firstColumn_)], owner);
    if (slot.wide) eraseOwner(wide_, owner);
  }
  // Clearing the slot makes a second remove do nothing.
  slot = Slot{};
}

bool StillShapes::anyMoving(const std::vector<Moving>& shapes, const b2Body* body, const b2BroadPhase& tree,
                            const b2AABB& box) {
  // Shapes on the asking body are skipped, since it would otherwise always find itself.
  for (const Moving& s : shapes)
    if (s.body != body && b2TestOverlap(tree.GetFatAABB(s.proxy->proxyId), box)) return true;
  return false;
}

bool StillShapes::anyPlaced(const std::vector<Placed>& shapes, uint32_t layerMask, bool sensor, const b2AABB& box) {
  for (const Placed& s : shapes)
    if ((layerMask & s.layerBit) && (sensor || s.sensor) && b2TestOverlap(s.box, box)) return true;
  return false;
}

bool StillShapes::mayOverlap(const b2Fixture& f, int32 child, uint32_t layerMask) const {
  const b2Body* body = f.GetBody();
  const b2BroadPhase& tree = body->GetWorld()->GetContactManager().m_broadPhase;
  const b2AABB& box = f.GetAABB(child);
  const bool sensor = f.IsSensor();
  // Each round takes the lowest set bit and then clears it: a mask of binary 1010 visits layer 1,
  // then layer 3.
  for (uint32_t rest = layerMask & movingSensorLayers_; rest; rest &= rest - 1)
    if (anyMoving(movingSensors_[static_cast<size_t>(std::countr_zero(rest))], body, tree, box)) return true;
  // Two solid shapes are of no interest to the sweep, so the solid lists count only when the
  // asking shape is a trigger.
  if (sensor)
    for (uint32_t rest = layerMask & movingSolidLayers_; rest; rest &= rest - 1)
      if (anyMoving(movingSolids_[static_cast<size_t>(std::countr_zero(rest))], body, tree, box)) return true;
  if (anyPlaced(wide_, layerMask, sensor, box)) return true;
  int32_t first = 0, last = 0;
  if (!span(box, first, last)) return true;  // a box too big to look around in: let the tree answer
  // Clipped to the columns that exist; with none, last ends up below first and the loop is
  // skipped.
  first = std::max(first, firstColumn_);
  last = std::min(last, firstColumn_ + static_cast<int32_t>(columns_.size()) - 1);
  for (int32_t at = first; at <= last; ++at)
    if (anyPlaced(columns_[static_cast<size_t>(at - firstColumn_)], layerMask, sensor, box)) return true;
  return false;
}

}  // namespace engine
