/*
 * Wraps the input action map and reduces it to one RobotPadState per read, reporting buttons as
 * held, so the caller has to limit repeats.
 */
#include "game/robotgame/src/marvokPlatform/RobotPad.hpp"

#include <cmath>

namespace {
// The smallest stick deflection that runs, as for the on-screen stick.
constexpr float kRunThreshold = 0.1f;

bool held(const engine::InputAction* a) { return a && a->isPressed(); }
}  // namespace

RobotPad::RobotPad() {
  actions_.setBindingMask(engine::InputBinding::maskByGroup("vntGamePadXbox"));
  actions_.GamePlay().Enable();
}

RobotPadState RobotPad::read() const {
  // GamePlay() is called on a non-const map, hence the cast in this const method.
  auto gamePlay = const_cast<VantrelInputAction&>(actions_).GamePlay();
  RobotPadState s;
  const engine::InputAction* stick = gamePlay.JoyStickL();
  const engine::InputAction* move = gamePlay.Move();
  // A deflection of 0.1 or less counts as rest and lets the d-pad decide.
  const float analog = stick ? stick->readValue<engine::Vector2>().x : 0;
  if (std::fabs(analog) > kRunThreshold)
    s.moveX = analog;
  else if (move)
    s.moveX = move->readValue<engine::Vector2>().x;  // the d-pad: all or nothing
  s.jump = held(gamePlay.Jump());
  s.attack = held(gamePlay.Attack());
  s.bomb = held(gamePlay.Bomb());
  return s;
}
