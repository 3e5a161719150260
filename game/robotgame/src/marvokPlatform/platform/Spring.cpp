/*
 * Start looks up `anim` in the spring's hierarchy, so a value the field held before is replaced
 * then.
 */
#include "game/robotgame/src/marvokPlatform/platform/Spring.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"

GRENDIVAR_DEFINE_COMPONENT(Spring, engine::Behaviour)

void Spring::declare(engine::TypeBuilder<Spring>& t) {
  GRENDIVAR_FIELDS(t, power, anim);
}

void Spring::Start() { anim = gameObject().getComponentInChildren<engine::Animator>(); }
