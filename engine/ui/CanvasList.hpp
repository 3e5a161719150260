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
  // Enabled root canvases in draw order. The list is kept, and sorted again
  // only when a canvas comes or goes, the hierarchy changes or a sorting
  // order is not what it was; it stays valid until one of those happens.
  const std::vector<Canvas*>& rootsInDrawOrder();
  // Moves on each time rootsInDrawOrder() makes its list again.
  uint64_t rootsVersion() const { return rootsVersion_; }
  void refreshAll();

 private:
  bool rootsStale() const;

  World& world_;
  int hook_ = 0;
  std::vector<Ref<Canvas>> canvases_;
  uint64_t nextOrder_ = 1;
  // The sorted list and what it was made from.
  std::vector<Canvas*> roots_;
  std::vector<int> rootOrders_;
  uint64_t builtStructure_ = 0;
  uint64_t rootsVersion_ = 0;
  bool listChanged_ = true;
};

}  // namespace engine
