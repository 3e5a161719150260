// How a canvas on the same object scales its units (see Canvas.hpp).
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenHeight, FitInSafeArea };
GRENDIVAR_ENUM_NAMES(ScaleMode, "ConstantPixelSize", "ScaleWithScreenHeight", "FitInSafeArea")

class CanvasScaler : public Component {
  GRENDIVAR_COMPONENT(CanvasScaler)

 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  // ConstantPixelSize: the canvas scale itself (1 = one unit per pixel).
  float scaleFactor = 1;
  // ScaleWithScreenHeight: the screen height that shows one unit per pixel.
  float referenceHeight = 800;
  // FitInSafeArea: a layout of referenceWidth x referenceHeight units always
  // fits inside the safe area, as large as it can: the scale is the smaller
  // of safe height / referenceHeight and safe width / referenceWidth. A
  // screen as wide as 2:1 or wider without insets scales by its height, as
  // ScaleWithScreenHeight does; a narrower one (16:9, 4:3, square) or one
  // with notches scales by what is left, and the canvas gains the units to
  // spare above and below (or at the sides).
  float referenceWidth = 1600;
  // Sprite pixels per canvas unit at a sprite's own pixelsPerUnit of 100;
  // native sizes and sliced borders use it.
  float referencePixelsPerUnit = 100;

  // The scale the canvas applies for this screen (never <= 0).
  float scaleFor(int screenWidth, int screenHeight, Rect safeArea) const;

  static void declare(TypeBuilder<CanvasScaler>& t);
};

}  // namespace engine
