/*
 * Registers the flag and the three methods by name, and turns EventOnAttackStart into the shared
 * OnAttackStart event, with this component as the sender.
 */
#include "game/robotgame/src/marvokPlatform/AnimEvent.hpp"

#include "engine/core/FieldCodec.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"

GRENDIVAR_DEFINE_COMPONENT(AnimEvent, engine::Behaviour)

void AnimEvent::declare(engine::TypeBuilder<AnimEvent>& t) {
  GRENDIVAR_FIELDS(t, isJumpAttacking);
  t.method("SetJumpAttackingTrue", &AnimEvent::SetJumpAttackingTrue)
   .method("SetJumpAttackingFalse", &AnimEvent::SetJumpAttackingFalse)
   .method("EventOnAttackStart", &AnimEvent::EventOnAttackStart);
}

void AnimEvent::EventOnAttackStart() { GameEventRobotGame::OnAttackStart.raise(this); }
