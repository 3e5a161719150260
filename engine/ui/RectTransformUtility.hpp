// Points between the screen and UI rectangles. `camera` is the canvas's UI
// camera, or null for a canvas whose world positions are screen pixels.
#pragma once

#include "engine/core/Camera.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/RectTransform.hpp"

namespace engine {

class RectTransformUtility {
 public:
  // Where the screen ray through the point meets the plane of `rect`; false
  // (and `world` unchanged) when the ray runs parallel to that plane.
  static bool screenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector3& world);
  // The same point in the local space of `rect` (pivot at 0, 0).
  static bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& local);
  static bool rectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
  // The screen point of a world position (identity without a camera).
  static Vector2 worldToScreenPoint(const Camera* camera, Vector3 world);
  // The bounding box, in world space, of a rectangle of `rect`'s local space.
  static Rect worldBounds(const Transform& transform, Rect local);
};

}  // namespace engine
