#include "engine/ui/CanvasList.hpp"

#include <algorithm>

#include "engine/ui/Canvas.hpp"

namespace engine {

CanvasList::CanvasList(World& world) : world_(world) {
  hook_ = world.addHook(Phase::FrameStart, [this] { refreshAll(); });
}

CanvasList::~CanvasList() { world_.removeHook(hook_); }

void CanvasList::add(Canvas& canvas) {
  remove(canvas);
  canvas.enableOrder_ = nextOrder_++;
  canvases_.emplace_back(&canvas);
  listChanged_ = true;
}

void CanvasList::remove(Canvas& canvas) {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [&](const Ref<Canvas>& r) { return !r || r.get() == &canvas; }),
                  canvases_.end());
  listChanged_ = true;
}

bool CanvasList::rootsStale() const {
  if (listChanged_ || builtStructure_ != world_.structureVersion()) return true;
  // Sorting orders are plain fields that anyone may set.
  for (size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i]->sortingOrder != rootOrders_[i]) return true;
  return false;
}

const std::vector<Canvas*>& CanvasList::rootsInDrawOrder() {
  if (!rootsStale()) return roots_;
  roots_.clear();
  for (const Ref<Canvas>& r : canvases_)
    if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) roots_.push_back(c);
  // A stable sort in place (a handful of canvases; no buffer to allocate).
  auto before = [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->enableOrder_ < b->enableOrder_;
  };
  for (size_t i = 1; i < roots_.size(); ++i) {
    Canvas* c = roots_[i];
    size_t j = i;
    for (; j > 0 && before(c, roots_[j - 1]); --j) roots_[j] = roots_[j - 1];
    roots_[j] = c;
  }
  rootOrders_.clear();
  for (const Canvas* c : roots_) rootOrders_.push_back(c->sortingOrder);
  builtStructure_ = world_.structureVersion();
  listChanged_ = false;
  ++rootsVersion_;
  return roots_;
}

void CanvasList::refreshAll() {
  // By index: a canvas refresh changes no canvas, but the list must not be
  // sorted again under the walk.
  const std::vector<Canvas*>& roots = rootsInDrawOrder();
  for (size_t i = 0; i < roots.size(); ++i) roots[i]->refresh();
}

}  // namespace engine
