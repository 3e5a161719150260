// The relay on the robot's animated body: the robot's clips call these at
// fixed frames. The attack clip's swing frame raises OnAttackStart, which
// makes the robot launch its weapons; the jump-attack clip marks itself.
#pragma once

#include "engine/schedule/Behaviour.hpp"

class AnimEvent : public engine::Behaviour {
  GRENDIVAR_COMPONENT(AnimEvent)

 public:
  bool isJumpAttacking = false;

  void SetJumpAttackingTrue() { isJumpAttacking = true; }
  void SetJumpAttackingFalse() { isJumpAttacking = false; }
  void EventOnAttackStart();

  static void declare(engine::TypeBuilder<AnimEvent>& t);
};
