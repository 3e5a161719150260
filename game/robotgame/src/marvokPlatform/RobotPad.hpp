// The robot played with a game pad, through the kit's action map "GamePlay"
// with only its pad bindings: the left stick (or the d-pad) runs, A jumps,
// X attacks, Y or B throws a bomb. Any pad plugged in, also mid-level, plays;
// the map reads whichever pads are there at each frame start.
//
// The keyboard keeps its own reading in the robot (PlayerRobot::CheckInput)
// with the same keys as the map's keyboard bindings.
#pragma once

#include "game/vantrel/input/VantrelInputAction.hpp"

struct RobotPadState {
  float moveX = 0;  // -1..1: the stick's own deflection, or the d-pad's full one
  bool jump = false, attack = false, bomb = false;  // held
};

class RobotPad {
 public:
  RobotPad();
  RobotPadState read() const;

 private:
  VantrelInputAction actions_;
};
