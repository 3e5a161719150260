/*
 * Moves its own object towards the target's position plus the offset and a lead in the direction
 * of the run. The goal is held inside the current level's bounds before the camera eases or jumps
 * to it. `lastTarget_` links the frames: it gives both the running speed and the distance that
 * tells a jump from a run.
 */
#include "game/robotgame/src/marvokPlatform/stage/StageFollowCamera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/robotgame/src/marvokPlatform/stage/PlatformLevelInfo.hpp"

GRENDIVAR_DEFINE_COMPONENT(StageFollowCamera, engine::Behaviour)

using engine::Vector2;

void StageFollowCamera::declare(engine::TypeBuilder<StageFollowCamera>& t) {
  GRENDIVAR_FIELDS(t, target, followX, followY, lookAhead, lookAheadMax, snapDistance, offset);
}

Vector2 StageFollowCamera::clampToBounds(Vector2 c, engine::Rect b, float hw, float hh) {
  auto axis = [](float v, float lo, float hi, float half) {
    // Here std::clamp could get a low limit above the high one, which is undefined. Otherwise, for
    // a level from 0 to 30 and a half view of 8, the centre stays between 8 and 22.
    if (hi - lo <= 2 * half) return (lo + hi) * 0.5f;
    return std::clamp(v, lo + half, hi - half);
  };
  return {axis(c.x, b.xMin(), b.xMax(), hw), axis(c.y, b.yMin(), b.yMax(), hh)};
}

void StageFollowCamera::LateUpdate() {
  engine::GameObject* t = target.get();
  if (!t || !t->activeInHierarchy()) return;
  const float dt = engine::Time::deltaTime();
  const Vector2 now = t->transform().position();

  // `lastTarget_` holds no real position until the first placement, so `placed_` is tested first.
  const bool snap = !placed_ || Vector2::distance(now, lastTarget_) > snapDistance;
  if (snap) {
    ahead_ = 0;
  } else if (dt > 0) {
    // Lead the view the way the robot runs, eased so a turn does not jerk it.
    const float run = (now.x - lastTarget_.x) / dt;
    // A run of 6 units per second leads by 6 * 0.35 = 2.1; above about 7.1 the limit of 2.5 holds.
    const float wanted = std::clamp(run * lookAhead, -lookAheadMax, lookAheadMax);
    // The exponential closes the same share of a fixed gap in the same time at any frame rate,
    // about 63% in 0.4 seconds.
    ahead_ += (wanted - ahead_) * (1 - std::exp(-2.5f * dt));
  }
  lastTarget_ = now;

  Vector2 goal{now.x + offset.x + ahead_, now.y + offset.y};
  const engine::Camera* cam = getComponent<engine::Camera>();
  const float hh = cam ? cam->orthographicSize : 5;
  const float aspect = engine::Screen::height() > 0
                           ? static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())
                           : 2.0f;
  const float hw = hh * aspect;
  const PlatformLevelInfo* level = PlatformLevelInfo::current.get();
  // Holding the goal is enough: a snap lands on it, and an eased step ends between the old
  // position and it.
  if (level && level->hasBounds()) goal = clampToBounds(goal, level->bounds, hw, hh);

  engine::Vector3 p = transform().position();
  if (snap) {
    p.x = goal.x;
    p.y = goal.y;
    placed_ = true;
  } else {
    p.x += (goal.x - p.x) * (1 - std::exp(-followX * dt));
    p.y += (goal.y - p.y) * (1 - std::exp(-followY * dt));
  }
  transform().setPosition(p);
}
