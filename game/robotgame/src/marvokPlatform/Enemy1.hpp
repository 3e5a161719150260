// A walker: patrols at 1.7 units a second, turns back at walls (its side
// probes) and at the edge markers of its own spawn point, stands still while
// the game is paused and lets a knock-back act freely while stunned.
#pragma once

#include "game/robotgame/src/marvokPlatform/EnemyBase.hpp"

class Enemy1 : public EnemyBase {
  GRENDIVAR_COMPONENT(Enemy1)

 public:
  void Init() override;
  void Update() override;
  void FixedUpdate() override;
  void ApplyMovement() override;
  void CheckGroundWallLeftRight() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  static void declare(engine::TypeBuilder<Enemy1>& t);

 private:
  void SetAnim();
};

// The beetle: a walker in another shape.
class Enemy2 : public Enemy1 {
  GRENDIVAR_COMPONENT(Enemy2)

 public:
  static void declare(engine::TypeBuilder<Enemy2>& t);
};

// The nail ball: walks like a walker, cannot be hurt, has no health bar and
// no animator feed.
class Enemy10 : public Enemy1 {
  GRENDIVAR_COMPONENT(Enemy10)

 public:
  void Init() override;
  static void declare(engine::TypeBuilder<Enemy10>& t);
};
