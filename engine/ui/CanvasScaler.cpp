#include "engine/ui/CanvasScaler.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(CanvasScaler, Component)

void CanvasScaler::declare(TypeBuilder<CanvasScaler>& t) {
  t.field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .field("scaleFactor", &CanvasScaler::scaleFactor)
      .field("referenceHeight", &CanvasScaler::referenceHeight)
      .field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

float CanvasScaler::scaleFor(int screenHeight) const {
  float s = scaleFactor;
  if (uiScaleMode == ScaleMode::ScaleWithScreenHeight && referenceHeight > 0)
    s = static_cast<float>(screenHeight) / referenceHeight;
  return s > 1e-4f ? s : 1e-4f;
}

}  // namespace engine
