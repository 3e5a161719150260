/*
 * Animates the defeated robot as a simple projectile. It stays idle until play copies the robot's
 * position, facing and sprite and sets the starting velocity; Update then applies gravity, moves
 * and spins the body, and destroys the object once lifetime has passed.
 */
#include "game/robotgame/src/marvokPlatform/RobotDeathShow.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "game/robotgame/src/marvokPlatform/PlayerRobot.hpp"

GRENDIVAR_DEFINE_COMPONENT(RobotDeathShow, engine::Behaviour)

void RobotDeathShow::declare(engine::TypeBuilder<RobotDeathShow>& t) {
  GRENDIVAR_FIELDS(t, body, upSpeed, backSpeed, gravity, spin, lifetime);
}

void RobotDeathShow::play(const PlayerRobot& robot) {
  const engine::Vector3 at = robot.transform().position();
  transform().setPosition({at.x, at.y + 0.5f, at.z});
  // Backwards from the facing: with facingDir 1 and the default speeds this is {-2.5, 11}.
  velocity_ = {-static_cast<float>(robot.facingDir) * backSpeed, upSpeed};
  // The body keeps the robot's last look and the way it faced.
  if (engine::GameObject* b = body.get()) {
    auto* mine = b->getComponent<engine::SpriteRenderer>();
    const engine::GameObject* theirs = robot.robot.get();
    const auto* last = theirs ? theirs->getComponent<engine::SpriteRenderer>() : nullptr;
    // Without a sprite to copy, the body keeps its own picture.
    if (mine && last && last->sprite) mine->sprite = last->sprite;
    if (mine) mine->flipX = robot.facingDir < 0;
  }
  age_ = 0;
  playing_ = true;
}

void RobotDeathShow::Update() {
  if (!playing_) return;
  const float dt = engine::Time::deltaTime();
  age_ += dt;
  // Gravity changes the speed before the move, so each step already uses the new speed.
  velocity_.y -= gravity * dt;
  engine::Vector3 p = transform().position();
  transform().setPosition({p.x + velocity_.x * dt, p.y + velocity_.y * dt, p.z});
  if (engine::GameObject* b = body.get())
    b->transform().rotate({0, 0, (velocity_.x < 0 ? 1.0f : -1.0f) * spin * dt});
  if (age_ >= lifetime) {
    // Cleared first, so a further Update before the object is gone does nothing.
    playing_ = false;
    engine::Destroy(&gameObject());
  }
}
