// Keeps a fall into a pit from ending the game outright: when the robot
// drops more than `margin` below the level's bounds it takes a hit (even
// within the invulnerable time of a hit just before) and is
// put back, at rest, on the last firm ground it stood on (ground under both
// of its sides, not a moving or switch platform), or at the level's start.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

class PlayerRobot;

class RobotFallGuard : public engine::Behaviour {
  GRENDIVAR_COMPONENT(RobotFallGuard)

 public:
  float margin = 2;
  engine::Vector3 lastSafe{};
  bool hasSafe = false;

  void Update() override;

  static void declare(engine::TypeBuilder<RobotFallGuard>& t);
};
