// A player bullet: lives 6 seconds from each time it is taken out of the
// pool, and goes back with smoke when it hits an enemy. It deals no damage
// itself (enemies react to its tag). Nothing on the stage fires it at present.
#pragma once

#include "engine/physics/ContactReceiver.hpp"
#include "engine/schedule/Behaviour.hpp"

class BulletPlayer : public engine::Behaviour, public engine::ContactReceiver {
  GRENDIVAR_COMPONENT(BulletPlayer)

 public:
  float timeLife = 6;
  float timeLifeJS = 0;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

  static void declare(engine::TypeBuilder<BulletPlayer>& t);
};
