// Debug drawing in the world: lines, circles and markers that code asks for
// during a frame and the renderer draws over that frame's sprites, under the
// canvases, with the main camera. Nothing is kept or drawn while the
// drawing is switched off, so shapes cost nothing in a normal game.
//
// Shapes belong to the frame they were asked for, so whoever draws does it
// every frame; shapes asked for inside a physics step (the circle queries,
// which draw themselves, see Physics2D) last until the next step, since a
// short frame may have no step.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

struct GizmoShape {
  enum class Kind { Line, Circle };
  Kind kind = Kind::Line;
  Vector3 a;           // the line's start, the circle's centre
  Vector3 b;           // the line's end
  float radius = 0;    // the circle's radius, in world units
  Color color;
};

class Gizmos {
 public:
  // Off in every fresh world.
  static bool enabled();
  static void setEnabled(bool on);

  static void line(Vector3 from, Vector3 to, Color color);
  static void circle(Vector3 centre, float radius, Color color);
  // A plus sign of the given half size, for points.
  static void cross(Vector3 at, float halfSize, Color color);

  // What was asked for in the current frame (empty when off).
  static std::vector<GizmoShape> currentShapes();
};

}  // namespace engine
