/*
 * Registers the Spring component and finds its animator.
 */
#include "game/robotgame/src/MarvokPlatform/platform/Spring.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"

GRENDIVAR_DEFINE_COMPONENT(Spring, engine::MonoBehaviour)
GRENDIVAR_REGISTER_COMPONENT(Spring)

void Spring::declare(engine::TypeBuilder<Spring>& t) {
  t.field("power", &Spring::power).field("anim", &Spring::anim);
}

// Replaces whatever content put in anim with the animator found on this object or its children.
void Spring::Start() { anim = gameObject().getComponentInChildren<engine::Animator>(); }
