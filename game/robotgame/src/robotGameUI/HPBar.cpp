/*
 * Update rescales the fill only when the share differs from the one last drawn, while LateUpdate
 * moves the bar to the screen point above its target. When the target is gone or inactive, the bar
 * stays where it was.
 */
#include "game/robotgame/src/robotGameUI/HPBar.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include <algorithm>
#include <cmath>

#include "engine/core/Asset.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Transform.hpp"
#include "game/vantrel/utility/TransformConvert.hpp"

GRENDIVAR_DEFINE_COMPONENT(HPBar, engine::Behaviour)

void HPBar::declare(engine::TypeBuilder<HPBar>& t) {
  GRENDIVAR_FIELDS(t, value, _value, barGreen, target);
}

void HPBar::Update() {
  if (value == _value) return;
  _value = value;
  if (engine::GameObject* fill = barGreen.get()) fill->transform().setLocalScale({value, 1, 1});
}

engine::Vector3 HPBar::anchorOver(const engine::GameObject& enemy, float gap) {
  const engine::Vector3 at = enemy.transform().position();
  bool any = false;
  float top = 0;
  enemy.forEachComponentInChildren<engine::SpriteRenderer>(false, [&](const engine::SpriteRenderer& sr) {
    const engine::Sprite* s = sr.sprite;
    if (!s || s->pixelsPerUnit() <= 0) return;
    const engine::Transform& t = sr.transform();
    // The absolute value keeps the height positive for a sprite flipped by a negative scale. 200
    // pixels at 100 per unit and scale 0.5 give height 1; with pivot y 0.25 the top edge lies 0.75
    // above the transform.
    const float height = s->rect().height / s->pixelsPerUnit() * std::fabs(t.lossyScale().y);
    const float edge = t.position().y + (1 - s->pivot().y) * height;
    // The first edge is taken as it is, since comparing with the initial 0 would misplace bars of
    // enemies below y 0.
    top = any ? std::max(top, edge) : edge;
    any = true;
  });
  return {at.x, any ? top + gap : at.y, at.z};
}

void HPBar::LateUpdate() {
  const engine::GameObject* enemy = target.get();
  if (!enemy || !enemy->activeInHierarchy()) return;
  engine::Vector2 screen = TransformConvert::WorldToScreenPoint(engine::Camera::main(), anchorOver(*enemy));
  transform().setPosition({screen.x, screen.y, 0});
}
