// The boss: a 6-HP walker that fires at where the robot is every
// `shootTimeSpace` seconds, with a warning in the last second. It needs a
// target (its spawn point gives it the robot); without one it cannot aim and
// holds its fire.
#pragma once

#include "game/robotgame/src/marvokPlatform/Enemy1.hpp"

class EnemyBoss : public Enemy1 {
  GRENDIVAR_COMPONENT(EnemyBoss)

 public:
  void Init() override;
  void Update() override;

  static void declare(engine::TypeBuilder<EnemyBoss>& t);

 protected:
  void fire() override;
};

// The gunner: stands where it is placed, 7 HP, and fires straight ahead
// (the way its body faces) every `shootTimeSpace` seconds.
class Enemy4 : public EnemyBase {
  GRENDIVAR_COMPONENT(Enemy4)

 public:
  void Init() override;
  void Update() override;

  static void declare(engine::TypeBuilder<Enemy4>& t);

 protected:
  void fire() override;
};
