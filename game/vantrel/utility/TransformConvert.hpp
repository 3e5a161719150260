// Moving points between the game's three coordinate systems: world space
// (what a camera sees), screen space (pixels, origin at the bottom left, y
// up) and UI space (world positions of UI elements, or local points inside a
// UI rectangle). Each operation takes the camera as an argument; pass none
// (nullptr) for a canvas drawn as a screen overlay, where UI world positions
// are screen pixels. PositionConvert does the same with the registered cameras.
#pragma once

#include "engine/core/Camera.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/RectTransform.hpp"

class TransformConvert {
 public:
  // The screen point of `worldPoint` seen by `cam`.
  static engine::Vector2 WorldToScreenPoint(const engine::Camera* cam, engine::Vector3 worldPoint);
  // Where the ray from `uiCamera` through the screen point meets the plane of
  // `rt`; (0, 0, 0) when it does not.
  static engine::Vector3 ScreenPointToUIPoint(const engine::RectTransform& rt, engine::Vector3 screenPoint,
                                              const engine::Camera* uiCamera);
  // The same point as a local point of `rect`; false (and (0, 0)) when the
  // ray misses the plane.
  static bool ScreenPointToLocalPointInRectangle(const engine::RectTransform& rect, engine::Vector2 screenPoint,
                                                 const engine::Camera* cam, engine::Vector2& localPoint);
  // The screen point of a UI element's world position seen by `_uiCamera`.
  static engine::Vector2 UIPointToScreenPoint(engine::Vector3 worldPoint, const engine::Camera* _uiCamera);
  // The world point `planeZ` in front of `_camera` under the screen point
  // (its z is ignored); (0, 0, 0) with an error line when there is no camera.
  static engine::Vector3 ScreenPointToWorldPoint(engine::Vector3 screenPoint, float planeZ, const engine::Camera* _camera);
  // Where the ray from `_camera` through the screen point meets the plane
  // z = 0; (0, 0, 0) when the ray runs parallel to it, meets it behind the
  // camera, or there is no camera.
  static engine::Vector3 ScreenPointToWorldPointOrthographic(engine::Vector3 screenPoint, const engine::Camera* _camera);
};
