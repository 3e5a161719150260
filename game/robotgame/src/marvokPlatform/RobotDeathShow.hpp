// The robot's end when its hearts run out: its body pops up, tumbles and
// falls out of the picture, throwing gears, before the failure panel comes
// (the level controller waits kTime for it). It runs while the stage is
// paused, on the game's clock, and removes itself.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

class PlayerRobot;

class RobotDeathShow : public engine::Behaviour {
  GRENDIVAR_COMPONENT(RobotDeathShow)

 public:
  // How long the level controller lets it play before the panel.
  static constexpr float kTime = 1.2f;

  engine::Ref<engine::GameObject> body;  // the tumbling picture
  float upSpeed = 11;      // units per second at the start: about 2.5 units up, back down in 0.9 s
  float backSpeed = 2.5f;  // away from where the robot faced
  float gravity = 24;
  float spin = 420;        // degrees per second
  float lifetime = 2;

  // Where the robot was, facing as it faced, in its last picture.
  void play(const PlayerRobot& robot);
  bool playing() const { return playing_; }

  void Update() override;
  static void declare(engine::TypeBuilder<RobotDeathShow>& t);

 private:
  engine::Vector2 velocity_{};
  float age_ = 0;
  bool playing_ = false;
};
