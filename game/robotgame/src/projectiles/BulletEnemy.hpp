// The enemies' straight bullet ("BulletEnemy2"): flies as it was launched,
// stops with smoke on the robot or on ground, and goes back to the pool 8
// seconds after it was taken out, paused or not. The robot takes its hit
// through its own contact with the tag "BulletEnemy".
#pragma once

#include "engine/physics/ContactReceiver.hpp"
#include "engine/schedule/Behaviour.hpp"

class BulletEnemy : public engine::Behaviour, public engine::ContactReceiver {
  GRENDIVAR_COMPONENT(BulletEnemy)

 public:
  float timeLife = 3;  // 8 from its first activation on
  float timeLifeJS = 0;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  static void declare(engine::TypeBuilder<BulletEnemy>& t);

 private:
  void touched(const char* handler, const engine::GameObject& other);
};
