// The enabled canvases of a world, and the frame-start step that keeps their
// rectangles in step with the screen (see Canvas.hpp).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/World.hpp"

namespace engine {

class Canvas;

class CanvasList : public WorldService {
 public:
  explicit CanvasList(World& world);
  ~CanvasList() override;
  static CanvasList& of(World& world) { return world.service<CanvasList>(); }

  void add(Canvas& canvas);
  void remove(Canvas& canvas);
  // Enabled root canvases in draw order.
  std::vector<Canvas*> rootsInDrawOrder() const;
  void refreshAll();

 private:
  World& world_;
  int hook_ = 0;
  std::vector<Ref<Canvas>> canvases_;
  uint64_t nextOrder_ = 1;
};

}  // namespace engine
