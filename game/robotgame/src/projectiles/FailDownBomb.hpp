// A falling bomb: hangs in the air until the robot passes within 1.5 units
// of it horizontally, then drops (gravity scale 4, falling no faster than
// 10) and bursts, with smoke, on the first thing it touches. It ignores the
// pause flag. Its tag decides whether the robot takes a hit from it.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/schedule/Behaviour.hpp"

class FailDownBomb : public engine::Behaviour, public engine::ContactReceiver {
  GRENDIVAR_COMPONENT(FailDownBomb)

 public:
  engine::Ref<engine::GameObject> player;  // the robot, set by the level controller
  engine::Ref<engine::Rigidbody2D> rb;
  bool isFallDown = false;

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

  static void declare(engine::TypeBuilder<FailDownBomb>& t);
};
