/*
 * Polls the button's pressed state in Update and logs one line for each frame it is held.
 */
#include "game/vantrel/input/ButtonVnt.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"

GRENDIVAR_DEFINE_COMPONENT(ButtonVnt, engine::Button)

void ButtonVnt::declare(engine::TypeBuilder<ButtonVnt>& t) { t.method("IsPress", &ButtonVnt::IsPress); }

void ButtonVnt::Update() {
  if (isPressed()) IsPress();
}

void ButtonVnt::IsPress() { engine::Log::info("IsPress"); }
