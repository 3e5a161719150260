// Bobs its object up and down about where it started: ±0.15 units with a
// period of 2π / 5 ≈ 1.26 s (pick-ups, the goal flag). Stands still while
// the game is paused and goes on from the same phase.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/schedule/Behaviour.hpp"

class MoveUPDown : public engine::Behaviour {
  GRENDIVAR_COMPONENT(MoveUPDown)

 public:
  engine::Vector3 _posOld{};  // the local position at start
  float speed = 5;            // radians per second; 5 at start whatever the scene holds
  float fw = 0.15f;           // amplitude in units; 0.15 at start
  float angle = 0;

  void Start() override;
  void Update() override;
  static void declare(engine::TypeBuilder<MoveUPDown>& t);
};
