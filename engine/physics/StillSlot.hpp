// Where one collider's shapes are listed among the shapes on static and
// kinematic bodies (StillShapes); kept by the collider. Internal to
// engine/physics, and free of Box2D so the collider's header can hold it.
#pragma once

#include <cstdint>

namespace engine {

struct StillSlot {
  int layer = -1;  // -1: not listed
  bool sensor = false;
  bool isStatic = false;
  bool wide = false;  // some of its boxes are in the list of wide ones
  int32_t firstColumn = 0, lastColumn = -1;
};

}  // namespace engine
