/*
 * Flies a bullet in three stages: straight out for 0.7 seconds, around its launch point until 2
 * seconds, then straight on along the angle it has reached. The caller must place the bullet
 * before init, which stores the current position as the circle's centre and restarts the stage
 * clock. Update moves the transform directly, and a pause stops both clocks.
 */
#include "game/robotgame/src/projectiles/BulletEnemyRoundCircle.hpp"

#include <cmath>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collision2D.hpp"
#include "game/robotgame/src/projectiles/StageEffects.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"

GRENDIVAR_DEFINE_COMPONENT(BulletEnemyRoundCircle, engine::Behaviour)

void BulletEnemyRoundCircle::declare(engine::TypeBuilder<BulletEnemyRoundCircle>& t) {
  GRENDIVAR_FIELDS(t, timeLife, timeLifeJS, angle, timejs, inited, move, speedMove, posOld, r);
}

void BulletEnemyRoundCircle::Start() { speedMove = 3; }

void BulletEnemyRoundCircle::init(float _angle) {
  angle = _angle;
  timejs = 0;
  inited = true;
  move = true;
  posOld = transform().position();
}

void BulletEnemyRoundCircle::Update() {
  if (GameData::pause) return;
  const float dt = engine::Time::deltaTime();
  timeLifeJS += dt;
  if (timeLifeJS > timeLife) {
    timeLifeJS = 0;
    GameObjectPool::returnGameObject(&gameObject());
  }
  timejs += dt;
  engine::Transform& t = transform();
  engine::Vector3 p = t.position();
  if (timejs < 0.7f) {
    move = true;
    // Measured before this frame's step; the last value of this stage becomes the circle's radius,
    // a little under 0.7 * 3 = 2.1 at speed 3.
    r = engine::Vector3::distance(posOld, p);
  } else if (timejs <= 2.0f) {
    move = false;
    // `angle` was the direction of flight, so the circle starts where the straight line ended. The
    // 0.01 is added per frame: at 60 frames a second the turn is about 1.6 radians per second.
    angle += dt + 0.01f;
    t.setPosition({posOld.x + r * std::cos(angle), posOld.y + r * std::sin(angle), p.z});
    // The straight step below would push the bullet off its circle.
    return;
  } else {
    move = true;
  }
  t.setPosition(p + engine::Vector3{std::cos(angle) * speedMove * dt, std::sin(angle) * speedMove * dt, 0});
}

void BulletEnemyRoundCircle::OnCollisionEnter2D(engine::Collision2D& collision) {
  const std::string& tag = collision.gameObject->tag();
  engine::Log::info("BulletEnemyRoundCircle.OnCollisionEnter2D _tag:" + tag);
  // Only the robot stops this bullet; the active test keeps a second contact from placing smoke
  // again.
  if (tag == "Player" && gameObject().activeInHierarchy()) {
    stage_effects::placeAtLocalPosition("SmokeExplode", gameObject(), {1, 1, 1});
    GameObjectPool::returnGameObject(&gameObject());
  }
}

void BulletEnemyRoundCircle::OnDestroy() {
  inited = false;
  move = false;
}
