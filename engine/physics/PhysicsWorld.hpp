// The physics world of one engine::World: the Box2D world, the bodies and
// colliders in it, and the fixed step. Created on first use; game code goes
// through Physics2D, Rigidbody2D and the colliders instead.
//
// One physics step (the World's PhysicsStep hook, after every FixedUpdate):
//   1. colliders waiting to be built are built; bodies and static colliders
//      whose transforms were moved by code are teleported (velocity kept);
//      trigger, shape, layer and parent changes are applied. Only what its
//      transform (through TransformWatcher) or a setter reported since the
//      last step is looked at, in the order bodies and colliders joined;
//   2. the Box2D world steps by fixedDeltaTime; contacts are only recorded;
//   3. bodies write their new pose to their transforms, parents first;
//   4. the contacts that began or ended are dispatched, in the order they
//      were recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class ContactTracker;
class GameObject;
class Rigidbody2D;
class StillShapes;

class PhysicsWorld final : public WorldService {
 public:
  // The parts of one step, in order (see the top of this file).
  enum class StepPart { Sync, Box2d, Sweep, WriteBack, Dispatch, Done };
  // Told when each part of a step begins (Done: the step is over), for a
  // benchmark that splits the time of a step; the game sets none.
  class StepObserver {
   public:
    virtual ~StepObserver() = default;
    virtual void stepPart(StepPart part) = 0;
  };

  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  // The current world's physics, made on first use.
  static PhysicsWorld& current();
  // Or null when the current world has none yet.
  static PhysicsWorld* find();

  Vector2 gravity() const;
  void setGravity(Vector2 g);  // wakes every body

  // Registration, from the components' OnEnable/OnDisable.
  void addBody(Rigidbody2D& rb);
  void removeBody(Rigidbody2D& rb);
  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  void markDirty(Collider2D& c);
  // The next sync looks at this one (its transform, layer or trigger flag changed).
  void lookAt(Collider2D& c);
  void lookAt(Rigidbody2D& rb);
  void bodyTypeChanged(Rigidbody2D& rb);

  // Builds the colliders that wait to be built.
  void flush();
  // flush(), then teleports what code has moved since the last step.
  void syncTransforms();
  // One fixed step of `dt` seconds (the hook calls it with fixedDeltaTime).
  void step(float dt);

  // Circle overlap: colliders on `layerMask` whose shapes touch the circle,
  // triggers included, ordered by when they were created. With firstOnly,
  // at most one.
  void overlapCircle(Vector2 point, float radius, uint32_t layerMask, bool firstOnly, std::vector<Collider2D*>& out);
  // The oldest collider the circle touches, or null (nothing allocated).
  Collider2D* overlapCircleFirst(Vector2 point, float radius, uint32_t layerMask);

  const std::vector<Rigidbody2D*>& bodies() const { return bodies_; }
  const std::vector<Collider2D*>& colliders() const { return colliders_; }
  ContactTracker& contacts() { return *contacts_; }
  b2World& box2d() { return *world_; }
  int stepCount() const { return steps_; }
  void setStepObserver(StepObserver* observer) { observer_ = observer; }

 private:
  void build(Collider2D& c);
  void release(Collider2D& c, bool bodyGoing);
  void syncBody(Rigidbody2D& rb);
  void syncCollider(Collider2D& c, uint32_t matrixVersion);  // the layer matrix's version, read once a pass
  void syncOwnBody(Collider2D& c);
  void sortBodiesByDepth();
  void syncColliders();
  void updateSensorLayers();
  void addSensor(Collider2D& c);
  void removeSensor(Collider2D& c);
  void listStill(Collider2D& c);    // among the shapes on static and kinematic bodies, if it is
  void unlistStill(Collider2D& c);
  void writeBack();
  void wakeTouching(b2Body* body);
  void mark(StepPart part) {
    if (observer_) observer_->stepPart(part);
  }

  World& owner_;
  int hookId_ = 0;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactTracker> contacts_;
  std::unique_ptr<StillShapes> still_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Collider2D*> dirty_;
  std::vector<Collider2D*> building_;      // the batch flush() works through
  std::vector<struct ColliderShape> shapes_;  // the shapes build() works with
  std::vector<Collider2D*> look_;       // colliders the next sync looks at
  std::vector<Collider2D*> looking_;    // the batch a sync works through
  std::vector<Collider2D*> sensors_;    // colliders built as triggers
  int bodiesToLook_ = 0;                // bodies the next sync looks at
  bool bodiesUnsorted_ = false;         // a body joined, or one may have a new depth
  uint64_t nextOrder_ = 0;
  uint32_t matrixSeen_ = 0;             // the layer matrix's version the last sync saw
  uint32_t nonDynamicSensorLayers_ = 0;  // layers of triggers on static and kinematic bodies
  bool sensorLayersStale_ = true;
  int steps_ = 0;
  bool flushing_ = false;
  bool writingBack_ = false;
  StepObserver* observer_ = nullptr;
};

}  // namespace engine
