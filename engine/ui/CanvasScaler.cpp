/*
 * Turns the screen size and safe area into the scale a canvas applies to its units.
 */
#include "engine/ui/CanvasScaler.hpp"

#include <algorithm>

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(CanvasScaler, Component)

void CanvasScaler::declare(TypeBuilder<CanvasScaler>& t) {
  t.field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .field("scaleFactor", &CanvasScaler::scaleFactor)
      .field("referenceHeight", &CanvasScaler::referenceHeight)
      .field("referenceWidth", &CanvasScaler::referenceWidth)
      .field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

float CanvasScaler::scaleFor(int screenWidth, int screenHeight, Rect safeArea) const {
  // Also the fallback when the chosen mode lacks a positive reference size.
  float s = scaleFactor;
  if (uiScaleMode == ScaleMode::ScaleWithScreenHeight && referenceHeight > 0)
    s = static_cast<float>(screenHeight) / referenceHeight;
  if (uiScaleMode == ScaleMode::FitInSafeArea && referenceHeight > 0 && referenceWidth > 0) {
    // A safe area that is no area at all leaves the whole screen.
    const float w = safeArea.width > 0 ? safeArea.width : static_cast<float>(screenWidth);
    const float h = safeArea.height > 0 ? safeArea.height : static_cast<float>(screenHeight);
    // A 1920 x 1080 area with a 1600 x 800 reference gives min(1.35, 1.2) = 1.2.
    s = std::min(h / referenceHeight, w / referenceWidth);
  }
  // Canvas::refresh() divides by this, so zero, negative and NaN scales all become 0.0001.
  return s > 1e-4f ? s : 1e-4f;
}

}  // namespace engine
