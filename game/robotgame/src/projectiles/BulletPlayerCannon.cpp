/*
 * Launches a rigid body along the muzzle's right-hand axis, then counts its age until a hit or the
 * time limit destroys it. On a hit the event is raised first, then the effect is placed, then
 * objects are destroyed. Contact with any tag other than "Enemy" or "Ground" leaves the bullet in
 * play.
 */
#include "game/robotgame/src/projectiles/BulletPlayerCannon.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/robotgame/src/projectiles/StageEffects.hpp"

GRENDIVAR_DEFINE_COMPONENT(BulletPlayerCannon, engine::Behaviour)

void BulletPlayerCannon::declare(engine::TypeBuilder<BulletPlayerCannon>& t) {
  GRENDIVAR_FIELDS(t, speedBullet, timelife, timelifejs);
}

void BulletPlayerCannon::init(engine::GameObject* firePoint) {
  timelifejs = 0;
  if (!firePoint) return;
  // Direction (0.6, 0.8) at speed 3 gives velocity (1.8, 2.4).
  engine::Vector3 right = firePoint->transform().right();
  if (auto* rb = getComponent<engine::Rigidbody2D>()) rb->setVelocity({right.x * speedBullet, right.y * speedBullet});
}

void BulletPlayerCannon::Update() {
  timelifejs += engine::Time::deltaTime();
  if (timelifejs > timelife) engine::Destroy(&gameObject());
}

void BulletPlayerCannon::OnCollisionEnter2D(engine::Collision2D& collision) {
  // A bullet already marked for destruction takes no further contact, so it cannot remove a second
  // enemy or raise a second event.
  if (gameObject().isDestroyRequested()) return;
  engine::GameObject& other = *collision.gameObject;
  if (other.tag() == "Enemy") {
    GameEventRobotGame::OnBulletPlayerCannonCollisionEnemy.raise(this);
    stage_effects::placeAtLocalPosition("SmokeEnemy", other, {1.2f, 1.2f, 1.2f});
    engine::Destroy(&other);
    engine::Destroy(&gameObject());
  } else if (other.tag() == "Ground") {
    GameEventRobotGame::OnBulletPlayerCannonCollisionGround.raise(this);
    stage_effects::placeAtLocalPosition("ButtleBreak", gameObject(), {1.2f, 1.2f, 1.2f});
    engine::Destroy(&gameObject());
  }
}
