/*
 * Watches the robot's horizontal distance until it is small enough, then latches isFallDown and
 * from there limits the fall speed every frame. The first contact replaces the bomb with smoke.
 * Without a player reference the drop is not triggered.
 */
#include "game/robotgame/src/projectiles/FailDownBomb.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "game/robotgame/src/projectiles/StageEffects.hpp"

GRENDIVAR_DEFINE_COMPONENT(FailDownBomb, engine::Behaviour)

void FailDownBomb::declare(engine::TypeBuilder<FailDownBomb>& t) {
  GRENDIVAR_FIELDS(t, player, rb, isFallDown);
}

void FailDownBomb::Start() { rb = getComponent<engine::Rigidbody2D>(); }

void FailDownBomb::Update() {
  engine::Rigidbody2D* body = rb.get();
  if (!isFallDown) {
    engine::GameObject* robot = player.get();
    // Height plays no part: a bomb at x 10 drops for a robot at x 8.6, but not at exactly 8.5.
    if (robot && std::fabs(robot->transform().position().x - transform().position().x) < 1.5f) {
      isFallDown = true;
      if (body) {
        body->setGravityScale(4);
        body->setVelocity({0, -3});
      }
    }
  }
  if (isFallDown && body) {
    engine::Vector2 v = body->velocity();
    // Down is negative, so max caps the fall: -12 becomes -10, -3 stays.
    body->setVelocity({v.x, std::max(v.y, -10.0f)});
  }
}

void FailDownBomb::OnCollisionEnter2D(engine::Collision2D&) {
  if (gameObject().isDestroyRequested()) return;
  stage_effects::placeAtPosition("SmokeExplode", gameObject());
  engine::Destroy(&gameObject());
}
