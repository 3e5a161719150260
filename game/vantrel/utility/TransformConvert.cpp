#include "game/vantrel/utility/TransformConvert.hpp"

#include <cmath>

#include "engine/core/Log.hpp"

using engine::Vector2;
using engine::Vector3;

namespace {

// The ray through a screen point: from the camera, or straight into the
// screen for an overlay canvas (whose world units are pixels).
engine::Ray rayThrough(Vector2 screen, const engine::Camera* cam) {
  if (cam) return cam->screenPointToRay(screen);
  return {Vector3(screen.x, screen.y, -100.0f), Vector3::forward()};
}

bool intersect(const engine::Ray& ray, Vector3 planePoint, Vector3 normal, Vector3& hit) {
  const float denom = Vector3::dot(normal, ray.direction);
  if (std::fabs(denom) < 1e-6f) return false;
  const float t = Vector3::dot(planePoint - ray.origin, normal) / denom;
  if (t <= 0) return false;
  hit = ray.origin + ray.direction * t;
  return true;
}

bool screenToRectPlane(const engine::RectTransform& rt, Vector2 screen, const engine::Camera* cam, Vector3& hit) {
  return intersect(rayThrough(screen, cam), rt.position(), rt.rotation() * Vector3(0, 0, -1), hit);
}

}  // namespace

Vector2 TransformConvert::WorldToScreenPoint(const engine::Camera* cam, Vector3 worldPoint) {
  if (!cam) return worldPoint.xy();
  return cam->worldToScreenPoint(worldPoint).xy();
}

Vector3 TransformConvert::ScreenPointToUIPoint(const engine::RectTransform& rt, Vector3 screenPoint,
                                               const engine::Camera* uiCamera) {
  Vector3 hit;
  return screenToRectPlane(rt, screenPoint.xy(), uiCamera, hit) ? hit : Vector3::zero();
}

bool TransformConvert::ScreenPointToLocalPointInRectangle(const engine::RectTransform& rect, Vector2 screenPoint,
                                                          const engine::Camera* cam, Vector2& localPoint) {
  Vector3 hit;
  if (!screenToRectPlane(rect, screenPoint, cam, hit)) {
    localPoint = Vector2::zero();
    return false;
  }
  localPoint = rect.inverseTransformPoint(hit).xy();
  return true;
}

Vector2 TransformConvert::UIPointToScreenPoint(Vector3 worldPoint, const engine::Camera* _uiCamera) {
  return WorldToScreenPoint(_uiCamera, worldPoint);
}

Vector3 TransformConvert::ScreenPointToWorldPoint(Vector3 screenPoint, float planeZ, const engine::Camera* _camera) {
  if (!_camera) {
    engine::Log::error("TransformConvert.ScreenPointToWorldPoint: no camera");
    return Vector3::zero();
  }
  return _camera->screenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, planeZ));
}

Vector3 TransformConvert::ScreenPointToWorldPointOrthographic(Vector3 screenPoint, const engine::Camera* _camera) {
  if (!_camera) return Vector3::zero();
  Vector3 hit;
  return intersect(_camera->screenPointToRay(screenPoint.xy()), Vector3::zero(), Vector3::forward(), hit) ? hit
                                                                                                          : Vector3::zero();
}
