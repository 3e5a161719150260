/*
 * Moves a ground enemy back and forth and keeps its animator in step. Update runs the base step
 * and then the wall probes that set dir.x, while FixedUpdate turns dir.x and speedMove into
 * velocity. Edge markers turn it round through trigger contacts.
 */
#include "game/robotgame/src/marvokPlatform/Enemy1.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyEdge.hpp"
#include "game/vantrel/core/data/GameData.hpp"

GRENDIVAR_DEFINE_COMPONENT(Enemy1, EnemyBase)
GRENDIVAR_DEFINE_COMPONENT(Enemy2, Enemy1)
GRENDIVAR_DEFINE_COMPONENT(Enemy10, Enemy1)

void Enemy1::declare(engine::TypeBuilder<Enemy1>&) {}
void Enemy2::declare(engine::TypeBuilder<Enemy2>&) {}
void Enemy10::declare(engine::TypeBuilder<Enemy10>&) {}

void Enemy1::Init() {
  speedMove = 1.7f;
  if (dir.x == 0) drawDirection();
  CreateHPBar();
}

void Enemy10::Init() {
  isDangerNailBall = true;
  speedMove = 1.7f;
  if (dir.x == 0) drawDirection();
}

void Enemy1::Update() {
  if (GameData::pause) return;
  EnemyBase::Update();
  CheckGroundWallLeftRight();
  SetAnim();
}

void Enemy1::FixedUpdate() { ApplyMovement(); }

void Enemy1::ApplyMovement() {
  // Writing a velocity here would wipe out the knock-back, so the body is left alone until the
  // stun ends.
  if (hitTimeJS > 0) return;
  engine::Rigidbody2D* body2d = rb.get();
  if (GameData::pause) {
    if (body2d) body2d->setVelocity({0, 0});
    isWalking = false;
    return;
  }
  isWalking = true;
  // Falling is capped at 5 units a second: -9 becomes -5, while an upward 3 stays 3.
  if (body2d) body2d->setVelocity({dir.x * speedMove, std::max(body2d->velocity().y, -5.0f)});
}

void Enemy1::CheckGroundWallLeftRight() {
  EnemyBase::CheckGroundWallLeftRight();
  if (isWallLeft) dir.x = 1;
  // Tested last, so with walls on both sides it heads left.
  if (isWallRight) dir.x = -1;
}

void Enemy1::SetAnim() {
  if (isDangerNailBall || isNoAnim) return;
  engine::Animator* animator = anim.get();
  if (hitTimeJS > 0) {
    if (!isHited) {
      // isHited remembers what the animator was last told, so its flag is set only on a change.
      isHited = true;
      if (animator) animator->setBool("isHited", true);
    }
    return;
  }
  if (isHited) {
    isHited = false;
    if (animator) animator->setBool("isHited", false);
  }
  if (animator) animator->setBool("isWalking", isWalking);
}

void Enemy1::OnTriggerEnter2D(engine::Collider2D& other) {
  EnemyBase::OnTriggerEnter2D(other);
  const engine::GameObject& o = other.gameObject();
  if (o.name() != "EnemyEdge") return;
  const EnemyEdge* edge = o.getComponent<EnemyEdge>();
  if (!edge || edge->id != id) return;
  // Only a walker heading towards the marker's side turns; one already coming back from it walks
  // on.
  if (edge->edgeType == EnemyEdgeType::Right && dir.x > 0)
    dir.x = -1;
  else if (edge->edgeType == EnemyEdgeType::Left && dir.x < 0)
    dir.x = 1;
}
