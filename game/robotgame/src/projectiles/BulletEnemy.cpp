/*
 * Ends a bullet's flight by time or by contact and returns it to the pool. Update counts the
 * seconds since OnEnable, and both contact handlers lead to `touched`, so triggers and solid
 * colliders are treated alike.
 */
#include "game/robotgame/src/projectiles/BulletEnemy.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "game/robotgame/src/projectiles/StageEffects.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"

GRENDIVAR_DEFINE_COMPONENT(BulletEnemy, engine::Behaviour)

void BulletEnemy::declare(engine::TypeBuilder<BulletEnemy>& t) {
  GRENDIVAR_FIELDS(t, timeLife, timeLifeJS);
}

// Start runs once per object, not once per flight, so this replaces the declared value and holds
// for later flights too.
void BulletEnemy::Start() { timeLife = 8; }

void BulletEnemy::OnEnable() { timeLifeJS = 0; }

void BulletEnemy::Update() {
  timeLifeJS += engine::Time::deltaTime();
  if (timeLifeJS > timeLife) {
    timeLifeJS = 0;
    GameObjectPool::returnGameObject(&gameObject());
  }
}

void BulletEnemy::OnCollisionEnter2D(engine::Collision2D& collision) {
  touched("OnCollisionEnter2D", *collision.gameObject);
}

void BulletEnemy::OnTriggerEnter2D(engine::Collider2D& other) { touched("OnTriggerEnter2D", other.gameObject()); }

void BulletEnemy::touched(const char* handler, const engine::GameObject& other) {
  engine::Log::infof("BulletEnemy.", handler, " _tag:", other.tag());
  if (!gameObject().activeInHierarchy()) return;  // already back in the pool from another contact
  // Contact with another tag is logged but leaves the bullet flying.
  if (other.tag() == "Player" || other.tag() == "Ground") {
    // The smoke takes its place from the bullet, so it comes before the return.
    stage_effects::placeAtLocalPosition("SmokeExplode", gameObject(), {1, 1, 1});
    GameObjectPool::returnGameObject(&gameObject());
  }
}
