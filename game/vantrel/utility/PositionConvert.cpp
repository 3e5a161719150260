/*
 * Converts points between the world, the screen and UI space by choosing a camera and leaving the
 * arithmetic to TransformConvert. World to screen uses the registered scene camera, conversions to
 * or from the UI use the registered UI camera, and screen to world uses the main camera. When a
 * registered camera is missing the result is zero.
 */
#include "game/vantrel/utility/PositionConvert.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Log.hpp"
#include "game/vantrel/objects/SceneCamera.hpp"
#include "game/vantrel/objects/UICamera.hpp"
#include "game/vantrel/utility/TransformConvert.hpp"

using engine::Vector2;
using engine::Vector3;

namespace {
// The registered UI camera: false (with the error line) when none is registered.
bool uiCamera(const engine::Camera*& cam) {
  if (!UICamera::instance) {
    engine::Log::error("UICamera.instance == null");
    return false;
  }
  cam = UICamera::instance->uiCamera.get();
  return true;
}
}  // namespace

Vector2 PositionConvert::WorldPointToScreenPoint(Vector3 _pos) {
  // Returns zero without a log line, unlike the UI camera check, so a caller cannot tell this from
  // a real point at the origin.
  if (!SceneCamera::instance || !SceneCamera::instance->sceneCamera) return Vector2::zero();
  return TransformConvert::WorldToScreenPoint(SceneCamera::instance->sceneCamera.get(), _pos);
}

Vector3 PositionConvert::ScreenPointToUIPoint(const engine::RectTransform& rt, Vector2 screenPoint) {
  const engine::Camera* cam = nullptr;
  if (!uiCamera(cam)) return Vector3::zero();
  return TransformConvert::ScreenPointToUIPoint(rt, screenPoint, cam);
}

// The offset is added in world units before projection, so its size on screen depends on the scene
// camera. The result is made for the rectangle of _uiObj.
Vector3 PositionConvert::getUIPoint(const engine::GameObject& _gameObj, Vector3 _offsetPos, const engine::GameObject& _uiObj) {
  const engine::RectTransform* rt = _uiObj.rectTransform();
  if (!rt) {
    engine::Log::error("PositionConvert.getUIPoint: " + _uiObj.name() + " is not a UI object");
    return Vector3::zero();
  }
  return ScreenPointToUIPoint(*rt, WorldPointToScreenPoint(_gameObj.transform().position() + _offsetPos));
}

Vector3 PositionConvert::ScreenPointToWorldPoint(Vector2 screenPoint, float planeZ) {
  return TransformConvert::ScreenPointToWorldPoint(screenPoint, planeZ, engine::Camera::main());
}

Vector2 PositionConvert::UIPointToScreenPoint(Vector3 worldPoint) {
  const engine::Camera* cam = nullptr;
  if (!uiCamera(cam)) return Vector2::zero();
  return TransformConvert::UIPointToScreenPoint(worldPoint, cam);
}

// The result is in parentRT's local space, not a world position as UIPointToScreenPoint takes.
Vector2 PositionConvert::ScreenPointToUILocalPoint(const engine::RectTransform& parentRT, Vector2 screenPoint) {
  const engine::Camera* cam = nullptr;
  if (!uiCamera(cam)) return Vector2::zero();
  Vector2 local;
  TransformConvert::ScreenPointToLocalPointInRectangle(parentRT, screenPoint, cam, local);
  return local;
}
