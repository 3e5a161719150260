// A moving platform: shuttles between two end points at a constant speed and
// rests at each end. The end points are marker objects placed in the level;
// their world positions are read when the platform first starts, and the
// markers are then destroyed. The platform moves its kinematic rigid body by
// velocity, so a robot standing on it can take that velocity on. It ignores
// the pause flag: platforms keep moving while a panel is open. No physics
// step carries it past an end point, however long the frame.
#pragma once

#include <cstdint>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/schedule/Behaviour.hpp"

// A label for the level editor: the motion follows the two points whatever it says.
enum class PlaneMoveType : int32_t { LeftRight = 0, UpDown = 1 };
GRENDIVAR_ENUM_NAMES(PlaneMoveType, "LeftRight", "UpDown")

class PlaneMove : public engine::Behaviour {
  GRENDIVAR_COMPONENT(PlaneMove)

 public:
  PlaneMoveType moveType = PlaneMoveType::LeftRight;
  engine::Ref<engine::GameObject> startPointGameObject;
  engine::Ref<engine::GameObject> endPointGameObject;
  engine::Vector3 startPoint{};
  engine::Vector3 endPoint{};
  engine::Vector3 targetPoint{};
  engine::Ref<engine::Rigidbody2D> rb;
  float speedMove = 1.5f;
  float minDistanceTarget = 0;  // 0.02 from the start, whatever the level holds
  engine::Vector3 dir{};
  float timeMoveSpaceWait = 0.5f;
  float timeMoveJS = 0;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  static void declare(engine::TypeBuilder<PlaneMove>& t);
};
