#include "game/vantrel/behaviours2D/attack/Boomerang.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"

GRENDIVAR_DEFINE_COMPONENT(Boomerang, engine::Behaviour)

using engine::mathf::Deg2Rad;
using engine::mathf::Rad2Deg;

void Boomerang::declare(engine::TypeBuilder<Boomerang>& t) {
  GRENDIVAR_FIELDS(t, mode, speedBack, speedThrow, heroFirePoint, targetX, targetY, faceX, rotation, omega);
}

void Boomerang::Init(engine::GameObject* firePoint, float _faceX) {
  heroFirePoint = firePoint;
  speedBack = 12;
  speedThrow = 12;
  omega = 50;
  faceX = _faceX;
  engine::Vector3 muzzle = firePoint ? firePoint->transform().position() : transform().position();
  targetX = muzzle.x + faceX * 4.5f;
  targetY = muzzle.y;
  mode = 1;
}

namespace {
// The flight was tuned at 1/60 s frames: 0.2 units a frame at speed 12 and a
// turn of at most `omega` degrees a frame. A longer frame (a slow machine;
// the window clamps frames to 0.1 s) is flown as several steps of at most
// 1/60 s, so a step never jumps over the arrival windows (0.25 out, 0.4
// home) and the turning circle stays inside the home window; at 1/60 s or
// shorter a frame is one step, as designed. Without this the boomerang hops
// around its target at 20 frames a second and circles the robot at 10.
constexpr float TunedFrame = 1.0f / 60.0f;

int flightSteps(float dt) {
  // The tolerance keeps a frame of 1/60 s (or 0.1 s, six steps) from
  // counting one step more for its rounding.
  const float steps = std::ceil(dt / TunedFrame - 1e-3f);
  return steps > 1 ? static_cast<int>(std::min(steps, 64.0f)) : 1;
}
}  // namespace

void Boomerang::Update() {
  engine::Transform& t = transform();
  engine::Vector3 p = t.position();
  const engine::Vector3 e = t.eulerAngles();
  const float frame = engine::Time::deltaTime();
  const int steps = flightSteps(frame);
  const float dt = frame / static_cast<float>(steps);
  bool headingRead = false;

  for (int i = 0; i < steps; ++i) {
    if (mode == 1) {
      const float a = std::atan2(targetY - p.y, targetX - p.x);
      p.x += std::cos(a) * speedThrow * dt;
      p.y += std::sin(a) * speedThrow * dt;
      const float dx = p.x - targetX, dy = p.y - targetY;
      if (std::sqrt(dx * dx + dy * dy) < 0.25f) {
        mode = 2;
        p.x = targetX;
        p.y = targetY;
      }
    } else if (mode == 2) {
      // The heading is the object's own rotation at the frame's start, then
      // carried from step to step.
      if (!headingRead) rotation = e.z;
      headingRead = true;
      engine::GameObject* muzzle = heroFirePoint.get();
      engine::Vector3 m = muzzle ? muzzle->transform().position() : p;
      const float hx = m.x, hy = m.y + 0.5f;
      const float wanted = std::fmod(std::atan2(p.y - hy, p.x - hx) * Rad2Deg + 270.0f, 360.0f);
      const float d = std::fmod(wanted - rotation + 360.0f, 360.0f);
      if (d < 180 && d > omega)
        rotation += omega;
      else if (d > 180 && 360 - d > omega)
        rotation -= omega;
      else
        rotation = wanted;
      p.x += std::sin(rotation * Deg2Rad) * speedBack * dt;
      p.y -= std::cos(rotation * Deg2Rad) * speedBack * dt;
      const float dx = p.x - hx, dy = p.y - hy;
      if (std::sqrt(dx * dx + dy * dy) < 0.4f) {
        GameEventRobotGame::OnBoomerangEnd.raise(this);
        GameObjectPool::returnGameObject(&gameObject());
        break;  // home: once, whatever is left of the frame
      }
    }
  }
  t.setPosition({p.x, p.y, p.z});
  t.setEulerAngles({e.x, e.y, rotation});
}

void Boomerang::OnDisable() { mode = 0; }
