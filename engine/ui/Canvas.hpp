// A canvas: the root of a tree of UI elements, drawn above the world.
//
// How a canvas maps to screen pixels (the same for every kind of canvas):
//   - The world space of a canvas is screen pixels, origin at the bottom left,
//     y up. Its root RectTransform is kept at world (w/2, h/2, 0) with no
//     rotation, local scale (s, s, s) and size (w/s, h/s), where w and h are
//     Screen::width() and Screen::height().
//   - s is 1 for a canvas without a CanvasScaler (a screen-pixel overlay),
//     Screen::height() / referenceHeight for a CanvasScaler that scales with
//     the screen height, and the largest scale that fits referenceWidth x
//     referenceHeight units inside the safe area for one that fits it there
//     (the game's screens: 1600 x 800, see CanvasScaler.hpp).
//     Canvas units are therefore pixels / s; world positions of elements are
//     always screen pixels, whatever s is.
//   - A canvas may name a UI camera (renderMode ScreenSpaceCamera). The canvas
//     keeps that camera at (w/2, h/2, -100), unrotated, with orthographicSize
//     h/2, so that Camera::worldToScreenPoint is the identity on canvas world
//     positions: conversions work the same with or without a camera.
//   - The canvas updates all this when it is enabled and at the start of
//     every frame in which the screen size (or its scaler) changed.
//
// Draw order: root canvases in increasing sortingOrder (equal orders in the
// order they were enabled), all of them above the world. Inside a canvas the
// hierarchy order, depth first, parents before children, is the draw order;
// the last drawn element is the topmost for the pointer. A canvas nested in
// another canvas does not drive its rectangle and draws as part of its root
// canvas.
#pragma once

#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
GRENDIVAR_ENUM_NAMES(RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera")

class Canvas : public Component {
  GRENDIVAR_COMPONENT(Canvas)

 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // The UI camera (used when renderMode is ScreenSpaceCamera).
  Ref<Camera> worldCamera;
  int sortingOrder = 0;

  // The camera that converts between screen and this canvas's world space,
  // or null for an overlay (world positions are then screen pixels).
  Camera* eventCamera() const;
  // Canvas units per screen pixel is 1 / scaleFactor().
  float scaleFactor() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  RectTransform* rectTransform() const;

  // Applies the current screen size now (also done every frame by itself).
  void refresh();
  // A point of this canvas's world space under a screen point (z = 0).
  Vector3 screenToWorld(Vector2 screen) const;

  // The graphics of this canvas's tree that are drawn, in draw order (active
  // objects, enabled graphics; nested canvases included).
  void collectGraphics(std::vector<Graphic*>& out) const;

  // Every enabled root canvas of the current world, in draw order (valid
  // until a canvas comes or goes or the hierarchy changes).
  static const std::vector<Canvas*>& allInDrawOrder();

  void OnEnable() override;
  void OnDisable() override;
  static void declare(TypeBuilder<Canvas>& t);

 private:
  friend class CanvasList;
  uint64_t enableOrder_ = 0;
  int appliedWidth_ = -1;
  int appliedHeight_ = -1;
  float appliedScale_ = -1;
};

}  // namespace engine
