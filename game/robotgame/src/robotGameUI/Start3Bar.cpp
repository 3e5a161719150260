/*
 * Compares the share with the one last shown and, on a change, redraws the fill and the stars.
 * Update does this each frame.
 */
#include "game/robotgame/src/robotGameUI/Start3Bar.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"

GRENDIVAR_DEFINE_COMPONENT(Start3Bar, engine::Behaviour)

void Start3Bar::declare(engine::TypeBuilder<Start3Bar>& t) {
  GRENDIVAR_FIELDS(t, Star1, Star2, Star3, bar, value, _value, star);
}

namespace {
void light(const engine::Ref<engine::GameObject>& s) {
  // Clearing the material removes the grey look, and nothing here restores it.
  if (engine::GameObject* go = s.get())
    if (auto* img = go->getComponent<engine::Image>()) img->material = nullptr;
}
}  // namespace

void Start3Bar::Start() { star = 0; }

void Start3Bar::Update() { refresh(); }

void Start3Bar::refresh() {
  if (value == _value) return;
  _value = value;
  if (engine::GameObject* fill = bar.get()) fill->transform().setLocalScale({value, 1, 1});
  // The tests are separate, so a jump from 0.2 to 0.7 lights two stars in one call.
  if (value >= 0.3f) {
    light(Star1);
    star = 1;
  }
  if (value >= 0.65f) {
    light(Star2);
    star = 2;
  }
  if (value >= 0.99f) {
    light(Star3);
    star = 3;
  }
}
