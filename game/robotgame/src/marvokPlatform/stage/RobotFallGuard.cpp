/*
 * Remembers where the robot last stood firmly and brings it back there after a fall. Each unpaused
 * frame first updates that record and then tests the height, so a fall uses the place stored by an
 * earlier frame. It needs a PlayerRobot on the same object and a current level, and does nothing
 * without them.
 */
#include "game/robotgame/src/marvokPlatform/stage/RobotFallGuard.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/robotgame/src/marvokPlatform/PlayerRobot.hpp"
#include "game/robotgame/src/marvokPlatform/stage/PlatformLevelInfo.hpp"
#include "game/vantrel/core/data/GameData.hpp"

GRENDIVAR_DEFINE_COMPONENT(RobotFallGuard, engine::Behaviour)

void RobotFallGuard::declare(engine::TypeBuilder<RobotFallGuard>& t) {
  GRENDIVAR_FIELDS(t, margin, lastSafe, hasSafe);
}

void RobotFallGuard::Update() {
  if (GameData::pause) return;
  PlayerRobot* robot = getComponent<PlayerRobot>();
  const PlatformLevelInfo* level = PlatformLevelInfo::current.get();
  if (!robot || !level) return;
  const engine::Vector3 p = transform().position();

  if (robot->isOnGround && !robot->isOnPlaneMove) {
    const engine::LayerMask ground{engine::layers::bit(engine::layers::Ground)};
    const float r = robot->radiusCheckGround;
    // Ground must lie under both sides, 0.3 left and right, so a spot half over a ledge is not
    // stored.
    if (engine::Physics2D::overlapCircle({p.x - 0.3f, p.y}, r, ground) &&
        engine::Physics2D::overlapCircle({p.x + 0.3f, p.y}, r, ground)) {
      lastSafe = p;
      hasSafe = true;
    }
  }
  // With the level's lower edge at y 0 and a margin of 2, the fall counts once y is under -2.
  if (!level->hasBounds() || p.y >= level->bounds.yMin() - margin) return;

  // A fall is never forgiven by the invulnerable time of a hit just before it.
  robot->takeHit();
  const engine::Vector3 back = hasSafe ? lastSafe : engine::Vector3{level->playerStart.x, level->playerStart.y, p.z};
  transform().setPosition(back);
  // The speed gathered in the fall would otherwise carry on from the new place.
  if (auto* rb = getComponent<engine::Rigidbody2D>()) rb->setVelocity({0, 0});
}
