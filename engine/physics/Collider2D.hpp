// The base of the 2D colliders. A collider takes part in the physics world
// while it is enabled on an active object; its layer is its object's layer.
//
// It belongs to the nearest Rigidbody2D on its object or up its hierarchy
// (it then moves with that body; a child collider keeps its place relative to
// the body), and to a static body of its own at its object otherwise.
//
// A trigger reports OnTriggerEnter2D/Exit2D instead of pushing; a solid
// collider reports OnCollisionEnter2D/Exit2D. A contact needs a rigid body
// on one side: a dynamic one, or for triggers a kinematic one too (two
// solid non-dynamic bodies never report). Contacts are reported once per
// pair of colliders, however many shapes touch, to every contact receiver
// (ContactReceiver.hpp) among the components of the collider's object and
// of the object of the body it rides on; objects that are inactive by then
// hear nothing. Changes to the trigger flag,
// the shape or the layer take effect at the next physics step; a new
// collider is built at the next physics step or query.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/physics/StillSlot.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class GameObject;
class PhysicsWorld;
class Rigidbody2D;

// One shape of a collider, in its object's local units (before scale).
struct ColliderShape {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vector2 center;
  Vector2 size;      // boxes: full width and height
  float radius = 0;  // circles
};

class Collider2D : public Component, private TransformWatcher {
  GRENDIVAR_COMPONENT(Collider2D)

 public:
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on);
  Vector2 offset() const { return offset_; }
  void setOffset(Vector2 offset);
  float friction() const { return friction_; }
  void setFriction(float f);
  float bounciness() const { return bounciness_; }
  void setBounciness(float b);

  // The body this collider moves with, or null for a static collider.
  Rigidbody2D* attachedRigidbody();
  // The shapes as they are built, in the object's local units.
  std::vector<ColliderShape> shapes() const;
  // The same into `out` (emptied first), which keeps its room.
  void shapesInto(std::vector<ColliderShape>& out) const;
  // Number of physics shapes made for this collider (0 until it is built).
  int builtShapeCount() const { return static_cast<int>(fixtures_.size()); }

  void OnEnable() override;
  void OnDisable() override;

  static void declare(TypeBuilder<Collider2D>& t);

 protected:
  Collider2D();
  ~Collider2D() override;
  // Shapes relative to the collider's centre; the base adds the offset.
  virtual void collectShapes(std::vector<ColliderShape>& out) const = 0;
  // Subclasses call this when their shape changed.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;

  // Its transform, a parent or the object's layer changed: the next sync looks.
  void transformChanged(Transform& t) override;

  bool isTrigger_ = false;
  Vector2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;

  // Kept by the physics world.
  PhysicsWorld* world_ = nullptr;
  bool dirty_ = false;
  bool queued_ = false;      // in the world's list of colliders the next sync looks at
  bool alwaysLook_ = false;  // a RectTransform on the way to its body: looked at every sync
  bool inSensors_ = false;   // in the world's list of colliders built as triggers

  bool builtTrigger_ = false;
  int builtLayer_ = -1;
  uint32_t builtMatrix_ = 0;
  uint64_t order_ = 0;          // when it joined the world: the order the sync looks in
  b2Body* body_ = nullptr;      // the body the fixtures are on
  b2Body* ownBody_ = nullptr;   // a static body of its own, or null
  Ref<Rigidbody2D> rigidbody_;
  ContactReceivers receivers_;  // the contact receivers of this collider's object
  Ref<GameObject> parentSeen_;  // the parent when built, to notice re-parenting
  std::vector<b2Fixture*> fixtures_;
  StillSlot still_;              // where its shapes are listed among those on static and kinematic bodies
  // Own static body: the transform's 2D matrix when last synced.
  float key_[6] = {0, 0, 0, 0, 0, 0};
  // The transform's change count (Transform::changeCount) when the sync last
  // looked at it: built, its matrix read or its chain compared.
  uint32_t keyChanges_ = 0;
  // Attached to a body up the hierarchy: the local values of each object
  // from this one up to (not including) the body's object.
  struct LocalKey {
    GameObject* object;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    uint32_t changes;  // the object's transform change count when these were taken
  };
  std::vector<LocalKey> chain_;
};

}  // namespace engine
