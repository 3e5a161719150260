/*
 * The tween started by startCooling feeds each value to step, which both moves the mask's top edge
 * and ends the cool-down once the value reaches buttonHeight.
 */
#include "game/vantrel/ui/inGame/ButtonCooling.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/schedule/Tween.hpp"
#include "engine/ui/Image.hpp"

GRENDIVAR_DEFINE_COMPONENT(ButtonCooling, engine::Behaviour)

void ButtonCooling::declare(engine::TypeBuilder<ButtonCooling>& t) {
  GRENDIVAR_FIELDS(t, ButtonDashMask, buttonHeight, timeColdDown, _js);
  t.method("startCooling", &ButtonCooling::startCooling);
}

void ButtonCooling::startCooling() {
  _js = 0;
  cooling = true;
  if (auto* image = getComponent<engine::Image>()) image->setEnabled(false);
  engine::Tweens::to(this, 0, buttonHeight, timeColdDown, [this](float v) { step(v); });
}

void ButtonCooling::step(float v) {
  _js = v;
  // With a buttonHeight of 140, a value of 35 puts the top at 105, and 140 puts it at 0.
  if (engine::RectMask* mask = ButtonDashMask.get()) mask->setTop(buttonHeight - _js);
  if (_js >= buttonHeight) {
    cooling = false;
    if (auto* image = getComponent<engine::Image>()) image->setEnabled(true);
  }
}
