/*
 * Shows a health share by scaling the fill, and keeps the bar above its target on the screen.
 */
#include "game/robotgame/src/RobotGameUI/HPBar.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Transform.hpp"
#include "game/vantrel/utility/TransformConvert.hpp"

GRENDIVAR_DEFINE_COMPONENT(HPBar, engine::MonoBehaviour)
GRENDIVAR_REGISTER_COMPONENT(HPBar)

void HPBar::declare(engine::TypeBuilder<HPBar>& t) {
  t.field("value", &HPBar::value)
   .field("_value", &HPBar::_value)
   .field("barGreen", &HPBar::barGreen)
   .field("target", &HPBar::target);
}

void HPBar::Update() {
  // Skips frames without a change; as _value starts at 0 and value at 1, the first Update still
  // sets the fill.
  if (value == _value) return;
  _value = value;
  if (engine::GameObject* fill = barGreen.get()) fill->transform().setLocalScale({value, 1, 1});
}

void HPBar::LateUpdate() {
  const engine::GameObject* enemy = target.get();
  // Without an active target the bar stays where it was.
  if (!enemy || !enemy->activeInHierarchy()) return;
  // The 0.65 is added in world units before the conversion, so the gap on screen follows the
  // camera's zoom.
  engine::Vector2 screen = TransformConvert::WorldToScreenPoint(
      engine::Camera::main(), enemy->transform().position() + engine::Vector3{0, 0.65f, 0});
  transform().setPosition({screen.x, screen.y, 0});
}
