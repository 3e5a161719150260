#include "game/robotgame/src/marvokPlatform/platform/PlaneMove.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

GRENDIVAR_DEFINE_COMPONENT(PlaneMove, engine::Behaviour)

using engine::Vector3;

void PlaneMove::declare(engine::TypeBuilder<PlaneMove>& t) {
  GRENDIVAR_FIELDS(t, moveType, startPointGameObject, endPointGameObject, startPoint, endPoint, targetPoint,
                   rb, speedMove, minDistanceTarget, dir, timeMoveSpaceWait, timeMoveJS);
}

void PlaneMove::Start() {
  rb = getComponent<engine::Rigidbody2D>();
  const Vector3 here = transform().position();
  // A platform whose level forgot a marker stays where it was put, at that end.
  engine::GameObject* start = startPointGameObject.get();
  engine::GameObject* end = endPointGameObject.get();
  if (!start || !end)
    engine::Log::warning("PlaneMove: " + gameObject().name() + " lacks an end marker; it stays where it is");
  startPoint = start ? start->transform().position() : here;
  endPoint = end ? end->transform().position() : here;
  targetPoint = endPoint;
  if (start) engine::Destroy(start);
  if (end) engine::Destroy(end);
  minDistanceTarget = 0.02f;
}

void PlaneMove::Update() {
  if (timeMoveJS > 0) {
    timeMoveJS -= engine::Time::deltaTime();
    return;
  }
  engine::Rigidbody2D* body = rb.get();
  const Vector3 p = transform().position();
  Vector3 toTarget{targetPoint.x - p.x, targetPoint.y - p.y, 0};
  const float distance = toTarget.magnitude();
  dir = distance <= 0.00001f ? Vector3{} : toTarget / distance;

  // A fast platform would step over the arrival window and shake about its
  // end point for ever; the last physics step before an end only covers the
  // distance that is left.
  float speed = speedMove;
  const float step = engine::Time::fixedDeltaTime();
  if (step > 0) speed = std::min(speed, distance / step);
  if (body) body->setVelocity({dir.x * speed, dir.y * speed});

  if (Vector3::distance(p, targetPoint) < minDistanceTarget) {
    transform().setPosition(targetPoint);
    timeMoveJS = timeMoveSpaceWait;
    if (body) body->setVelocity({0, 0});
    targetPoint = (targetPoint - endPoint).sqrMagnitude() < 1e-10f ? startPoint : endPoint;
  }
}

void PlaneMove::FixedUpdate() {
  // Update sets the velocity once a frame, but a long frame (more than one
  // physics step of 0.02 s) runs several steps on it: the step that would
  // carry the platform past its end point stops it on the point instead, so
  // the next Update finds it there. At 60 frames a second a frame holds at
  // most one step and Update's own limit already keeps it short of the end.
  engine::Rigidbody2D* body = rb.get();
  const float step = engine::Time::fixedDeltaTime();
  if (!body || step <= 0 || timeMoveJS > 0) return;
  const Vector3 p = transform().position();
  const engine::Vector2 toTarget{targetPoint.x - p.x, targetPoint.y - p.y};
  const float distance = toTarget.magnitude();
  if (body->velocity().magnitude() * step <= distance + 1e-5f) return;
  body->setVelocity({toTarget.x / step, toTarget.y / step});
}
