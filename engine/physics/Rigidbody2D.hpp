// A body that the physics world moves: dynamic (gravity, forces, contacts),
// kinematic (moves by its velocity and pushes dynamic bodies, is never
// pushed) or static (stays where its transform puts it).
//
// The body exists while the component is enabled on an active object. Its
// pose follows the transform: moving the object by code teleports the body
// before the next step (velocity kept); after each step the body's position
// and z rotation are written back to the transform (its z and other rotation
// axes stay). Colliders on this object and on its children without a rigid
// body of their own are attached to it. Values set while the body does not
// exist are kept and applied when it is created.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/physics/ContactReceiver.hpp"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component, private TransformWatcher {
  GRENDIVAR_COMPONENT(Rigidbody2D)

 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void setBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

  // Metres per second.
  Vector2 velocity() const;
  void setVelocity(Vector2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  float drag() const { return drag_; }                 // linear damping
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }   // angular damping
  void setAngularDrag(float d);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s);
  // Kilograms; the centre of mass and the inertia come from the solid colliders.
  float mass() const { return mass_; }
  void setMass(float kg);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool on);

  // Force: applied over the next physics step (then cleared), in newtons.
  // Impulse: changes the velocity at once by impulse / mass.
  // Only dynamic bodies react; the body is woken.
  void addForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // The body's own pose (the transform's until the body exists).
  Vector2 position() const;
  float rotation() const;  // degrees

  bool isAwake() const;
  void wakeUp();
  bool hasBody() const { return body_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

  static void declare(TypeBuilder<Rigidbody2D>& t);

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  void applyMass();  // after the attached colliders changed
  // Its transform or a parent changed: the next sync looks.
  void transformChanged(Transform& t) override;

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1.0f;
  bool freezeRotation_ = false;
  Vector2 velocity_;            // kept while there is no body
  float angularVelocity_ = 0;   // degrees per second, likewise

  // Kept by the physics world.
  b2Body* body_ = nullptr;
  PhysicsWorld* world_ = nullptr;
  ContactReceivers receivers_;  // the contact receivers of this body's object
  struct Sync {
    float key[6] = {0, 0, 0, 0, 0, 0};  // the transform's 2D matrix when last synced
    uint32_t keyChanges = 0;            // its change count then (Transform::changeCount)
    Vector2 scale{1, 1};
    bool mirror = false;
    Vector2 bodyPosition;               // the body's pose when last synced
    float bodyAngle = 0;
    int depth = 0;
    bool queued = false;                // the next sync looks at it
  } sync_;
};

}  // namespace engine
