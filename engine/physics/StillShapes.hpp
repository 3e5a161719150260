// The shapes on static and kinematic bodies, by layer, triggers apart from
// solid shapes: the kinematic sweep looks here before it searches the whole
// world's tree. Internal to engine/physics (the physics world keeps it).
//
// The sweep keeps an overlap only with a shape on a static or kinematic body
// whose layer collides with its own, one side a trigger; a world query reports
// the leaves whose tree box overlaps its query box. So when no shape here that
// the sweep could keep has a tree box overlapping the query box, the query
// would keep nothing and need not run; whenever it does run, what it finds and
// in which order is the query's own.
//
// A static body's tree boxes stay as they are until the body is moved by
// code (Box2D's step moves none of them), so those are kept here, in columns
// along x, and listed again after every such move. A kinematic body's boxes
// move every step and are read from the tree when looked at.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/StillSlot.hpp"

namespace engine {

class StillShapes {
 public:
  using Slot = StillSlot;

  // The shapes of one collider (`owner`), all triggers or all solid, on one
  // body. Nothing is listed for a layer outside 0 to 31 (it collides with nothing).
  void add(Slot& slot, const void* owner, int layer, bool sensor, const std::vector<b2Fixture*>& fixtures);
  void remove(Slot& slot, const void* owner);

  // Whether a world query with the box of child `child` of `f` (a shape on a
  // kinematic body) could report a shape here on another body, on a layer in
  // `layerMask`, with a trigger on one side at least.
  bool mayOverlap(const b2Fixture& f, int32 child, uint32_t layerMask) const;

 private:
  struct Moving {  // on a kinematic body: the tree box is read when looked at
    const void* owner;
    const b2FixtureProxy* proxy;
    const b2Body* body;
  };
  struct Placed {  // on a static body: the tree box as it stands
    const void* owner;
    b2AABB box;
    uint32_t layerBit;
    bool sensor;
  };
  using MovingLists = std::array<std::vector<Moving>, 32>;

  static constexpr float kColumnWidth = 4.0f;
  static constexpr int32_t kWidestSpan = 64;  // columns; a wider box goes into wide_

  // The columns a box spans, or false when it is too wide or too far for them.
  static bool span(const b2AABB& box, int32_t& first, int32_t& last);
  std::vector<Placed>& column(int32_t at);  // made when missing
  static bool anyMoving(const std::vector<Moving>& shapes, const b2Body* body, const b2BroadPhase& tree,
                        const b2AABB& box);
  static bool anyPlaced(const std::vector<Placed>& shapes, uint32_t layerMask, bool sensor, const b2AABB& box);

  MovingLists movingSensors_;
  MovingLists movingSolids_;
  uint32_t movingSensorLayers_ = 0;  // the layers whose lists hold something
  uint32_t movingSolidLayers_ = 0;
  std::vector<std::vector<Placed>> columns_;  // columns_[i] covers column firstColumn_ + i
  int32_t firstColumn_ = 0;
  std::vector<Placed> wide_;
};

}  // namespace engine
