// A circling bullet: flies out from its launch point along `angle` for 0.7 s,
// circles the launch point at the radius it reached until 2 s have passed
// (the angle growing by the frame time plus 0.01 radian a frame), then flies
// straight off along the angle it has reached. It stands still while the game
// is paused and goes back to the pool after 6 s of flight, or with smoke when
// it touches the robot. Nothing on the stage fires it at present.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/schedule/Behaviour.hpp"

class BulletEnemyRoundCircle : public engine::Behaviour, public engine::ContactReceiver {
  GRENDIVAR_COMPONENT(BulletEnemyRoundCircle)

 public:
  float timeLife = 6;
  float timeLifeJS = 0;
  float angle = 0;   // radians
  float timejs = 0;  // seconds since init
  bool inited = false;
  bool move = false;  // in a straight phase
  float speedMove = 3;
  engine::Vector3 posOld{};  // the launch point
  float r = 0;               // circle radius

  // Starts the flight from where the bullet is now.
  void init(float angle);

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;
  void OnDestroy() override;

  static void declare(engine::TypeBuilder<BulletEnemyRoundCircle>& t);
};
