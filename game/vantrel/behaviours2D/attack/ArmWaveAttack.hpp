// The robot's arm swing: a short-lived attack object that slides 1.2 units
// forward from where the robot placed it, over 0.4 s. It carries the tag
// that enemies react to; its template gives it back to the pool at the end of
// its swing animation (AniControl.EndReturnGameObject).
#pragma once

#include "engine/schedule/Behaviour.hpp"

class ArmWaveAttack : public engine::Behaviour {
  GRENDIVAR_COMPONENT(ArmWaveAttack)

 public:
  // Starts the slide; facingDir is +1 (right) or -1 (left).
  void Init(int facingDir);

  // Kills the slide, so an arm wave fetched again starts clean.
  void OnDisable() override;

  static void declare(engine::TypeBuilder<ArmWaveAttack>& t);
};
