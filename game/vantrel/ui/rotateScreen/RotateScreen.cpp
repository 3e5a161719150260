/*
 * On the web platform, gives an object a quarter turn while the screen is tall and no rotation
 * otherwise. Update acts only when the screen size differs from the stored one. Portrait mode
 * stores the size but turns nothing.
 */
#include "game/vantrel/ui/rotateScreen/RotateScreen.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Screen.hpp"
#include "game/vantrel/core/data/GameData.hpp"

using engine::Quaternion;
using engine::Vector3;

GRENDIVAR_DEFINE_COMPONENT(RotateScreen, engine::Behaviour)

void RotateScreen::declare(engine::TypeBuilder<RotateScreen>& t) {
  GRENDIVAR_FIELDS(t, rotateMode, rotateTarget, width, height);
}

// A square counts as tall: 1000 by 800 gives 0.8 and is not, 1000 by 820 gives 0.82 and is.
bool RotateScreen::isTall(int screenWidth, int screenHeight) {
  return static_cast<float>(screenHeight) / static_cast<float>(screenWidth) > 0.81f;
}

void RotateScreen::Update() {
  if (GameData::platform != Platform::Web) return;
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  if (w == width && h == height) return;
  width = w;
  height = h;
  if (rotateMode == RotateMode::Portrait) return;

  const bool tall = isTall(w, h);
  if (rotateTarget == RotateTarget::Transform) {
    transform().setRotation(tall ? Quaternion::euler(Vector3{0, 0, 90}) : Quaternion::identity());
    return;
  }
  engine::RectTransform* rt = gameObject().rectTransform();
  if (!rt) {
    engine::Log::warning("RotateScreen: " + gameObject().name() + " has no UI rectangle to turn");
    return;
  }
  // This turns the opposite way to the Transform case, and relative to the parent.
  rt->setLocalRotation(tall ? Quaternion::euler(Vector3{0, 0, -90}) : Quaternion::identity());
}
