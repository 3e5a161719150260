// A spring: the robot that touches it is put on its base and launched
// straight up at `power` (the robot does that, reading these fields). The
// spring itself only carries its values and its animator.
#pragma once

#include "engine/anim/Animator.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

class Spring : public engine::Behaviour {
  GRENDIVAR_COMPONENT(Spring)

 public:
  float power = 26;                   // upward speed given to the robot
  engine::Ref<engine::Animator> anim; // first animator of the spring; has the trigger "Play"

  void Start() override;
  static void declare(engine::TypeBuilder<Spring>& t);
};
