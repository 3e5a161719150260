// A fresh world per test with one physics step per frame (frames of 0.02 s),
// the default collision matrix, and helpers that build bodies and record the
// contacts an object hears of.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "tests/support/EngineTest.hpp"

namespace physics_test {

// Records every contact hook as "<Hook> <other name>/<other tag>".
class ContactLog : public engine::Component, public engine::ContactReceiver {
  GRENDIVAR_COMPONENT(ContactLog)

 public:
  std::vector<std::string> events;
  std::vector<engine::ContactPoint2D> lastContacts;
  engine::GameObject* lastOther = nullptr;
  engine::Rigidbody2D* lastOtherBody = nullptr;
  std::function<void(engine::Collider2D&)> onTriggerEnter;
  std::function<void(engine::Collision2D&)> onCollisionEnter;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(engine::Collision2D& c) override;
  void OnCollisionExit2D(engine::Collision2D& c) override;
  int count(const std::string& prefix) const;
};

class PhysicsTest : public testing_support::EngineTest {
 protected:
  // Frames of exactly one physics step.
  void steps(int n) { step(n, 0.02f); }

  // `at` is the world position, or the local one under a parent.
  engine::GameObject* object(const std::string& name, engine::Vector2 at, int layer = engine::layers::Default,
                             engine::Transform* parent = nullptr);
  // A body with a box collider of `size`.
  engine::Rigidbody2D* box(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                           engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic,
                           int layer = engine::layers::Default);
  // A static box (no rigid body), solid or a trigger.
  engine::BoxCollider2D* wall(const std::string& name, engine::Vector2 at, engine::Vector2 size, bool trigger = false,
                              int layer = engine::layers::Default);
  static ContactLog* logOn(engine::GameObject* go) { return go->addComponent<ContactLog>(); }
};

}  // namespace physics_test
