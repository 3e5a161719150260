/*
 * Subtracts the frame time from timeDelay in every unpaused frame and deactivates the object once
 * nothing is left; Start makes the same test, so a delay of zero hides it without waiting for
 * Update.
 */
#include "game/vantrel/behaviours/UnActiveGameObject.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Time.hpp"
#include "game/vantrel/core/data/GameData.hpp"

GRENDIVAR_DEFINE_COMPONENT(UnActiveGameObject, engine::Behaviour)

void UnActiveGameObject::declare(engine::TypeBuilder<UnActiveGameObject>& t) {
  GRENDIVAR_FIELDS(t, timeDelay);
  t.method("setActive", &UnActiveGameObject::setActive);
}

void UnActiveGameObject::setActive() { gameObject().setActive(false); }

void UnActiveGameObject::Start() {
  if (timeDelay <= 0) setActive();
}

void UnActiveGameObject::Update() {
  if (GameData::pause) return;
  timeDelay -= engine::Time::deltaTime();
  if (timeDelay <= 0) setActive();
}
