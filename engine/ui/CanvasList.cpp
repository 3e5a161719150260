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
}

void CanvasList::remove(Canvas& canvas) {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [&](const Ref<Canvas>& r) { return !r || r.get() == &canvas; }),
                  canvases_.end());
}

std::vector<Canvas*> CanvasList::rootsInDrawOrder() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& r : canvases_)
    if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->enableOrder_ < b->enableOrder_;
  });
  return out;
}

void CanvasList::refreshAll() {
  for (Canvas* c : rootsInDrawOrder()) c->refresh();
}

}  // namespace engine
