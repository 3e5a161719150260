/*
 * Adds two shooters on top of the shared enemy steps. One walks as Enemy1 does and aims at target;
 * the other has no walking step and shoots level. Both run stepShooting after their base Update,
 * and its timer calls their fire, which takes a pooled bullet, turns it, activates it and sets its
 * velocity.
 */
#include "game/robotgame/src/marvokPlatform/EnemyBoss.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"

GRENDIVAR_DEFINE_COMPONENT(EnemyBoss, Enemy1)
GRENDIVAR_DEFINE_COMPONENT(Enemy4, EnemyBase)

void EnemyBoss::declare(engine::TypeBuilder<EnemyBoss>&) {}
void Enemy4::declare(engine::TypeBuilder<Enemy4>&) {}

namespace {
// A bullet from the pool, at the muzzle, under the shooter's parent.
engine::GameObject* takeBullet(const EnemyBase& shooter, const engine::GameObject& muzzle) {
  engine::GameObject* bullet = GameObjectPool::getGameObjet("BulletEnemy2");
  bullet->transform().setParent(shooter.transform().parent(), true);
  bullet->transform().setPosition(muzzle.transform().position());
  return bullet;
}
}  // namespace

void EnemyBoss::Init() {
  Enemy1::Init();
  isNoAnim = true;
  HP = HPMax = 6;
  speedMove = 1.7f;
  // Enemy1::Init may have drawn 0, in which case this draws once more.
  if (dir.x == 0) drawDirection();
}

void EnemyBoss::Update() {
  // Enemy1::Update returns on a pause by itself, but without this test stepShooting would still
  // count.
  if (GameData::pause) return;
  Enemy1::Update();
  stepShooting();
}

void EnemyBoss::fire() {
  engine::GameObject* muzzle = firePoint.get();
  engine::GameObject* aim = target.get();
  if (!muzzle || !aim) return;
  const engine::Vector3 m = muzzle->transform().position();
  const engine::Vector3 t = aim->transform().position();
  // A target level with the muzzle and to its left gives 180 degrees and a velocity of about (-3,
  // 0); the speed is 3 at every angle.
  const float a = std::atan2(t.y - m.y, t.x - m.x);
  engine::GameObject* bullet = takeBullet(*this, *muzzle);
  bullet->transform().setEulerAngles({0, 0, a * engine::mathf::Rad2Deg});
  bullet->setActive(true);
  if (auto* body2d = bullet->getComponent<engine::Rigidbody2D>())
    body2d->setVelocity({3 * std::cos(a), 3 * std::sin(a)});
}

void Enemy4::Init() {
  HP = HPMax = 7;
  CreateHPBar();
}

void Enemy4::Update() {
  if (GameData::pause) return;
  EnemyBase::Update();
  stepShooting();
}

void Enemy4::fire() {
  engine::GameObject* muzzle = firePoint.get();
  if (!muzzle) return;
  engine::GameObject* bullet = takeBullet(*this, *muzzle);
  if (engine::GameObject* b = body.get()) bullet->transform().setEulerAngles(b->transform().eulerAngles());
  bullet->setActive(true);
  // A muzzle turned 180 degrees about y has a right().x of -1, which gives a velocity of -3.
  if (auto* body2d = bullet->getComponent<engine::Rigidbody2D>())
    body2d->setVelocity({3 * muzzle->transform().right().x, 0});
}
