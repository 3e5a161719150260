// A cannon bullet: flies along the muzzle's right-hand direction at
// `speedBullet`; an enemy it hits is removed at once (without its own death
// handling, so no kill is counted), ground stops it with a spark; after
// `timelife` seconds it is destroyed. It is not pooled. Nothing on the stage
// fires it at present.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/schedule/Behaviour.hpp"

class BulletPlayerCannon : public engine::Behaviour, public engine::ContactReceiver {
  GRENDIVAR_COMPONENT(BulletPlayerCannon)

 public:
  float speedBullet = 3;
  float timelife = 3;
  float timelifejs = 0;

  void init(engine::GameObject* firePoint);

  void Update() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

  static void declare(engine::TypeBuilder<BulletPlayerCannon>& t);
};
