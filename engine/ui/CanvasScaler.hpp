// How a canvas on the same object scales its units (see Canvas.hpp).
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenHeight };
GRENDIVAR_ENUM_NAMES(ScaleMode, "ConstantPixelSize", "ScaleWithScreenHeight")

class CanvasScaler : public Component {
  GRENDIVAR_COMPONENT(CanvasScaler)

 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  // ConstantPixelSize: the canvas scale itself (1 = one unit per pixel).
  float scaleFactor = 1;
  // ScaleWithScreenHeight: the screen height that shows one unit per pixel.
  float referenceHeight = 800;
  // Sprite pixels per canvas unit at a sprite's own pixelsPerUnit of 100;
  // native sizes and sliced borders use it.
  float referencePixelsPerUnit = 100;

  // The scale the canvas applies for a screen of this height (never <= 0).
  float scaleFor(int screenHeight) const;

  static void declare(TypeBuilder<CanvasScaler>& t);
};

}  // namespace engine
