/*
 * Ages the bullet by frame time and hands it back to the pool, either when its lifetime runs out
 * or when it touches an object tagged "Enemy". Enabling resets the age, so a reused bullet starts
 * from zero.
 */
#include "game/robotgame/src/projectiles/BulletPlayer.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collision2D.hpp"
#include "game/robotgame/src/projectiles/StageEffects.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"

GRENDIVAR_DEFINE_COMPONENT(BulletPlayer, engine::Behaviour)

void BulletPlayer::declare(engine::TypeBuilder<BulletPlayer>& t) {
  GRENDIVAR_FIELDS(t, timeLife, timeLifeJS);
}

void BulletPlayer::Start() { timeLife = 6; }

void BulletPlayer::OnEnable() { timeLifeJS = 0; }

void BulletPlayer::Update() {
  timeLifeJS += engine::Time::deltaTime();
  if (timeLifeJS > timeLife) {
    timeLifeJS = 0;
    GameObjectPool::returnGameObject(&gameObject());
  }
}

void BulletPlayer::OnCollisionEnter2D(engine::Collision2D& collision) {
  // An inactive bullet ignores contacts, so one already switched off leaves no second smoke.
  if (collision.gameObject->tag() != "Enemy" || !gameObject().activeInHierarchy()) return;
  stage_effects::placeAtLocalPosition("SmokeExplode", gameObject(), {1, 1, 1});
  GameObjectPool::returnGameObject(&gameObject());
}
