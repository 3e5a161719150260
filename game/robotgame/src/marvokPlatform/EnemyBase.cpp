/*
 * Gives stage enemies their shared damage, death, facing, health bar and shooting cycle. Harmful
 * contacts and falls out of the level lead to Hited, which either updates the bar or plays the
 * death and requests the object's destruction. hitTimeJS links the steps: a bullet hit starts it,
 * Update runs it down, and while it is above zero further bullet hits are ignored. The bar is
 * borrowed from the pool by CreateHPBar and handed back in OnDisable.
 */
#include "game/robotgame/src/marvokPlatform/EnemyBase.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/robotgame/src/marvokPlatform/stage/PlatformLevelInfo.hpp"
#include "game/robotgame/src/projectiles/StageEffects.hpp"
#include "game/vantrel/behaviours/SpriteRenderersTwinkle.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "game/vantrel/objects/CanvasInGame.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "game/vantrel/utility/TransformConvert.hpp"

GRENDIVAR_DEFINE_COMPONENT(EnemyBase, engine::Behaviour)

int EnemyBase::ID;

namespace {
const engine::StaticReset resetEnemyBase(&EnemyBase::reset);
}  // namespace

void EnemyBase::declare(engine::TypeBuilder<EnemyBase>& t) {
  GRENDIVAR_FIELDS(t, id, HP, HPMax, dir, speedMove, rb, body, firePoint, shootReady, WallLayerMask,
                   WallCheckRadius, WallLeft, WallRight, WallUp, WallDown, isWallLeft, isWallRight, isWallUp,
                   isWallDown, isFaceingRight, isWalking, isHited, hitTimeSpace, hitTimeJS, hpBar, anim,
                   isDangerNailBall, isNoAnim, shootTimeSpace, shootTimeJS, target);
}

void EnemyBase::Awake() {
  rb = getComponent<engine::Rigidbody2D>();
  anim = gameObject().getComponentInChildren<engine::Animator>();
}

void EnemyBase::CreateHPBar() {
  engine::GameObject* bar = GameObjectPool::getGameObjet("HPBar");
  if (CanvasInGame* canvas = CanvasInGame::instance.get())
    bar->transform().setParent(&canvas->transform(), false);
  else
    engine::Log::warning("EnemyBase: no stage canvas yet; " + gameObject().name() + "'s health bar is not shown");
  bar->transform().setLocalScale({1, 1, 1});
  if (engine::RectTransform* rt = bar->rectTransform()) rt->setAnchoredPosition3D({0, 0, 0});
  bar->setActive(true);
  hpBar = bar->getComponent<HPBar>();
  if (HPBar* b = hpBar.get()) {
    b->target = &gameObject();
    // A bar handed back by a dead enemy still shows that enemy's last share.
    b->value = 1;
  }
}

void EnemyBase::OnDisable() {
  HPBar* b = hpBar.get();
  if (!b || engine::World::current().isTearingDown()) return;
  // Dropped before the bar is handed back, so that a later OnDisable cannot return the same bar
  // twice.
  hpBar.reset();
  // When the whole scene goes, the bar goes with it.
  if (b->gameObject().isDestroyRequested() || !b->gameObject().activeInHierarchy()) return;
  GameObjectPool::returnGameObject(&b->gameObject());
}

void EnemyBase::SetPosHPBar() {
  HPBar* b = hpBar.get();
  if (!b) return;
  // The bar lives on the stage canvas, so the point 0.65 above the enemy is converted to screen
  // coordinates first.
  engine::Vector2 screen =
      TransformConvert::WorldToScreenPoint(engine::Camera::main(), transform().position() + engine::Vector3{0, 0.65f, 0});
  b->transform().setPosition({screen.x, screen.y, 0});
}

void EnemyBase::Update() {
  if (hitTimeJS > 0) hitTimeJS -= engine::Time::deltaTime();
  Flip();
  SetPosHPBar();
  CheckFellOut();
}

void EnemyBase::CheckFellOut() {
  const PlatformLevelInfo* level = PlatformLevelInfo::current.get();
  if (!level || !level->hasBounds() || gameObject().isDestroyRequested()) return;
  // With the lower bound at 0 the limit is -2: an enemy at -2 stays and one at -2.1 is lost. The
  // destroy test above keeps a later call from killing it again.
  if (transform().position().y >= level->bounds.yMin() - FallOutMargin) return;
  // Knocked into a pit it would fall for ever, and a level that waits for
  // every enemy could never be completed: it dies as if killed. The nail
  // ball is not counted, so it only goes.
  if (isDangerNailBall) {
    engine::Destroy(&gameObject());
    return;
  }
  // Hited takes off 1 more, giving -1, so the death branch runs whatever the HP was.
  HP = 0;
  Hited();
}

void EnemyBase::Flip() {
  engine::GameObject* b = body.get();
  // A dir.x of 0 matches neither test, so the enemy keeps its last facing.
  if (dir.x < 0 && isFaceingRight) {
    isFaceingRight = false;
    if (b) b->transform().setEulerAngles({0, 180, 0});
  }
  if (dir.x > 0 && !isFaceingRight) {
    isFaceingRight = true;
    if (b) b->transform().setEulerAngles({0, 0, 0});
  }
}

void EnemyBase::CheckGroundWallLeftRight() {
  if (engine::Transform* left = WallLeft.get())
    isWallLeft = engine::Physics2D::overlapCircle(left->position(), WallCheckRadius, WallLayerMask) != nullptr;
  if (engine::Transform* right = WallRight.get())
    isWallRight = engine::Physics2D::overlapCircle(right->position(), WallCheckRadius, WallLayerMask) != nullptr;
}

void EnemyBase::OnTriggerEnter2D(engine::Collider2D& other) {
  // Two hits in one frame (an arm swing and a floor) must not kill twice.
  if (gameObject().isDestroyRequested()) return;
  const engine::GameObject& o = other.gameObject();
  const std::string& tag = o.tag();
  if (tag == "BulletPlayer" && !isDangerNailBall && hitTimeJS <= 0) {
    hitTimeJS = hitTimeSpace;
    if (engine::Rigidbody2D* body2d = rb.get()) {
      // Stopping the body first makes the push the same at any walking speed. A hitter at x 5 and
      // an enemy at x 3 give -260, away to the left; at equal x the push goes right.
      body2d->setVelocity({0, 0});
      const float away = o.transform().position().x > transform().position().x ? -260.0f : 260.0f;
      body2d->addForce({away, 0}, engine::ForceMode2D::Force);
    }
    if (o.name() == "Bomb") HP = 0;
    Hited();
  }
  if (gameObject().isDestroyRequested()) return;
  // There is no stun test here, unlike in the bullet branch, so such a floor kills even while
  // hitTimeJS is running.
  if (tag == "DangerPlatform" && !isDangerNailBall) {
    HP = 0;
    Hited();
  }
}

void EnemyBase::Hited() {
  HP -= 1;
  if (GameDebug* debug = GameDebug::instance.get(); debug && debug->enemyOneShootKill) HP = 0;
  if (HP > 0) {
    if (auto* blink = getComponent<SpriteRenderersTwinkle>()) blink->Twinkle(8, 0.08f);
    // With HPMax 3, the first hit leaves 2 and a bar of about 0.67, the second leaves 1 and 0.33,
    // and the third reaches the death steps below.
    if (HPBar* b = hpBar.get()) b->value = static_cast<float>(HP) / static_cast<float>(HPMax);
    return;
  }
  // The effects and the event come before Destroy, while the object they are given is still in
  // place.
  stage_effects::placeAtPosition("EnemyDieGearParticle", gameObject());
  stage_effects::placeAtPosition("SmokeEnemy", gameObject());
  GameEvent::OnEnemyKilled.raise(this);
  engine::Destroy(&gameObject());
}

void EnemyBase::stepShooting() {
  shootTimeJS += engine::Time::deltaTime();
  engine::GameObject* warning = shootReady.get();
  // With 4.5 seconds between shots the sign appears after 3.5. Testing activeSelf avoids switching
  // it on again every frame.
  if (shootTimeJS > shootTimeSpace - 1 && warning && !warning->activeSelf()) warning->setActive(true);
  if (shootTimeJS > shootTimeSpace) {
    if (warning) warning->setActive(false);
    // Restarting from 0 drops the overshoot. It happens before fire, so the cycle goes on even
    // when fire returns without shooting.
    shootTimeJS = 0;
    fire();
  }
}

void EnemyBase::drawDirection() { dir.x = static_cast<float>(engine::Random::Range(0, 2) - 1); }
