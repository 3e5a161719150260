// What a collision handler is told (Component::OnCollisionEnter2D/Exit2D).
// Seen from the object that receives the call: `collider`, `rigidbody` and
// `gameObject` are the OTHER side, the one that was touched; `otherCollider`
// and `otherRigidbody` are the receiver's own. The pointers are valid for the
// duration of the call only.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
  Vector2 point;            // world position of the contact
  Vector2 normal;           // unit normal pointing from the other collider towards the receiver
  float separation = 0;     // negative while the shapes overlap
};

class Collision2D {
 public:
  Collider2D* collider = nullptr;         // the other collider
  Collider2D* otherCollider = nullptr;    // the receiver's collider
  Rigidbody2D* rigidbody = nullptr;       // the other collider's rigid body, or null
  Rigidbody2D* otherRigidbody = nullptr;  // the receiver's rigid body, or null
  GameObject* gameObject = nullptr;       // the other collider's object
  Transform* transform = nullptr;         // its transform
  // Contact points when the contact began; empty for an exit.
  std::vector<ContactPoint2D> contacts;
  // Velocity of the other side relative to the receiver when the contact began.
  Vector2 relativeVelocity;

  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
