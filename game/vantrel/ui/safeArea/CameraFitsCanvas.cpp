/*
 * Sizes a world camera each frame from the screen height and the scale of the linked canvas.
 */
#include "game/vantrel/ui/safeArea/CameraFitsCanvas.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Screen.hpp"

GRENDIVAR_DEFINE_COMPONENT(CameraFitsCanvas, engine::Behaviour)

void CameraFitsCanvas::declare(engine::TypeBuilder<CameraFitsCanvas>& t) {
  GRENDIVAR_FIELDS(t, canvas, canvasUnitsPerWorldUnit);
}

float CameraFitsCanvas::sizeFor(int screenHeight) const {
  const engine::Canvas* c = canvas.get();
  const float pixelsPerUnit = (c ? c->scaleFactor() : 1) * canvasUnitsPerWorldUnit;
  // On an 800 pixel high screen with scale 1 and 100 units, this gives 800 * 0.5 / 100 = 4. A
  // scale of zero or less would break the division, so 5 stands in.
  return pixelsPerUnit > 0 ? static_cast<float>(screenHeight) * 0.5f / pixelsPerUnit : 5;
}

// Late: after the canvas has taken this frame's screen, before the drawing.
void CameraFitsCanvas::LateUpdate() {
  if (auto* cam = getComponent<engine::Camera>()) cam->orthographicSize = sizeFor(engine::Screen::height());
}
