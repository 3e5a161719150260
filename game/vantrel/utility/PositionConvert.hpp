// The conversions of TransformConvert with the registered cameras: the scene
// camera (SceneCamera) for world points, the UI camera (UICamera) for UI
// points, and the engine's main camera for screen-to-world.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/RectTransform.hpp"

class PositionConvert {
 public:
  // (0, 0), quietly, while no scene camera is registered.
  static engine::Vector2 WorldPointToScreenPoint(engine::Vector3 _pos);
  // Through the UI camera (none: an overlay canvas). Logs "UICamera.instance
  // == null" and gives (0, 0, 0) when no UI camera is registered at all.
  static engine::Vector3 ScreenPointToUIPoint(const engine::RectTransform& rt, engine::Vector2 screenPoint);
  // The UI point on `_uiObj`'s rectangle over the world point
  // `_gameObj`.position + `_offsetPos` (a health bar over an enemy).
  static engine::Vector3 getUIPoint(const engine::GameObject& _gameObj, engine::Vector3 _offsetPos,
                                    const engine::GameObject& _uiObj);
  static engine::Vector3 ScreenPointToWorldPoint(engine::Vector2 screenPoint, float planeZ);
  static engine::Vector2 UIPointToScreenPoint(engine::Vector3 worldPoint);
  // The local point in `parentRT` under the screen point; (0, 0) when missed.
  static engine::Vector2 ScreenPointToUILocalPoint(const engine::RectTransform& parentRT, engine::Vector2 screenPoint);
};
