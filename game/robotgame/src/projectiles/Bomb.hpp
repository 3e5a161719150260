// The robot's bomb: thrown from the muzzle, it bursts on the first thing it
// touches. The blast leaves smoke and breaks every brick (objects named
// "Brick") within `radius` of it; then the bomb goes back to the pool.
// Enemies it touches on its way die by their own trigger handling (the
// bomb is tagged "BulletPlayer" and named "Bomb").
#pragma once

#include <vector>

#include "engine/core/Object.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/schedule/Behaviour.hpp"

class Bomb : public engine::Behaviour, public engine::ContactReceiver {
  GRENDIVAR_COMPONENT(Bomb)

 public:
  // The blast's lists get their room when the bomb is made (the pool makes
  // bombs when a level loads), not at its first blast.
  Bomb() {
    hits_.reserve(16);
    found_.reserve(16);
  }

  float radius = 0.5f;  // blast radius
  engine::Ref<engine::Rigidbody2D> rb;

  void Awake() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

  static void declare(engine::TypeBuilder<Bomb>& t);

 private:
  // What the blast reaches, in lists kept between blasts.
  std::vector<engine::Collider2D*> hits_;
  std::vector<engine::Ref<engine::Collider2D>> found_;
};
