/*
 * Converts between screen points and rectangles by meeting a ray with the rectangle's plane. The
 * containment test builds on the local point, which builds on the world point, so a failure in the
 * ray step makes all three return false. worldBounds() goes the other way and wraps a local
 * rectangle in an upright world box.
 */
#include "engine/ui/RectTransformUtility.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

bool RectTransformUtility::screenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& world) {
  // Without a camera the ray runs straight along z, so an unrotated rectangle at z = 0 is met at t
  // = 100 with x and y equal to the screen point.
  Vector3 origin{screenPoint.x, screenPoint.y, -100};
  Vector3 direction{0, 0, 1};
  if (camera) {
    Ray ray = camera->screenPointToRay(screenPoint);
    origin = ray.origin;
    direction = ray.direction;
  }
  Vector3 normal = rect.rotation() * Vector3::forward();
  Vector3 planePoint = rect.position();
  float denom = Vector3::dot(normal, direction);
  // A ray nearly parallel to the plane would make the division below blow up.
  if (std::fabs(denom) < 1e-6f) return false;
  float t = Vector3::dot(planePoint - origin, normal) / denom;
  world = origin + direction * t;
  return true;
}

bool RectTransformUtility::screenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& local) {
  Vector3 world;
  if (!screenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  Vector3 l = rect.inverseTransformPoint(world);
  // The hit lies on the rectangle's own plane, so its local z carries nothing and is dropped.
  local = {l.x, l.y};
  return true;
}

bool RectTransformUtility::rectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  if (!screenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  Rect r = rect.rect();
  // Edges included on both sides, so adjoining elements leave no gap.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::worldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return {world.x, world.y};
  Vector3 s = camera->worldToScreenPoint(world);
  return {s.x, s.y};
}

Rect RectTransformUtility::worldBounds(const Transform& transform, Rect local) {
  Matrix4x4 m = transform.localToWorldMatrix();
  Vector3 corners[4] = {m.multiplyPoint({local.xMin(), local.yMin(), 0}), m.multiplyPoint({local.xMin(), local.yMax(), 0}),
                        m.multiplyPoint({local.xMax(), local.yMax(), 0}), m.multiplyPoint({local.xMax(), local.yMin(), 0})};
  // All four corners count, since rotation can make any of them the outermost: a 2 by 2 square
  // turned by 45 degrees needs a box about 2.83 wide.
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vector3& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
