#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/ContactTracker.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/PhysicsMath.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/StillShapes.hpp"

namespace engine {

using physics_detail::Affine2;
using physics_detail::decompose;
using physics_detail::Pose2;

namespace {

constexpr float kMinExtent = 0.0005f;  // smaller shapes take no part

// Box2D 2.4 keeps 16 category bits; the game has 32 layers, so filtering by
// layer happens in our contact filter, which reads the collider's layer.
class LayerFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    auto* ca = reinterpret_cast<Collider2D*>(a->GetUserData().pointer);
    auto* cb = reinterpret_cast<Collider2D*>(b->GetUserData().pointer);
    if (!ca || !cb) return false;
    return PhysicsLayers::collides(ca->gameObject().layer(), cb->gameObject().layer());
  }
};

// Holds nothing (it asks the current world's matrix), so every world shares it.
LayerFilter& layerFilter() {
  static LayerFilter f;
  return f;
}

// Every object from `go` up to (not including) `stop`, with its local values.
// A transform whose change count is the one taken with the values has them
// still (its own changes always move the count); others are compared.
bool sameChain(GameObject* go, GameObject* stop, auto& chain) {
  for (auto& k : chain) {
    if (go != k.object) return false;
    const Transform& t = go->transform();
    if (t.isRect() || t.changeCount() != k.changes) {
      if (t.localPosition() != k.position || !(t.localRotation() == k.rotation) || t.localScale() != k.scale)
        return false;
      k.changes = t.changeCount();
    }
    go = go->parent();
  }
  return go == stop;
}

// True when `t`'s world matrix may differ from the one read at `changes`.
bool mayHaveMoved(const Transform& t, uint32_t changes) { return t.isRect() || t.changeCount() != changes; }

int depthOf(const GameObject& go) {
  int depth = 0;
  for (const GameObject* g = go.parent(); g; g = g->parent()) ++depth;
  return depth;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : owner_(world), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
  contacts_ = std::make_unique<ContactTracker>();
  still_ = std::make_unique<StillShapes>();
  world_->SetContactListener(contacts_.get());
  world_->SetContactFilter(&layerFilter());
  hookId_ = owner_.addHook(Phase::PhysicsStep, [this] { step(owner_.time().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
  owner_.removeHook(hookId_);
  // Components normally leave before the world does; anything still here
  // must not keep pointers into the Box2D world that is about to go.
  for (Rigidbody2D* rb : bodies_) {
    rb->transform().removeWatcher(*rb);
    rb->body_ = nullptr;
    rb->world_ = nullptr;
    rb->sync_.queued = false;
  }
  for (Collider2D* c : colliders_) {
    c->transform().removeWatcher(*c);
    c->fixtures_.clear();
    c->body_ = c->ownBody_ = nullptr;
    c->world_ = nullptr;
    c->dirty_ = c->queued_ = c->inSensors_ = false;
    c->still_ = {};
  }
  world_->SetContactListener(nullptr);
}

PhysicsWorld& PhysicsWorld::current() { return World::current().service<PhysicsWorld>(); }
PhysicsWorld* PhysicsWorld::find() { return World::current().findService<PhysicsWorld>(); }

Vector2 PhysicsWorld::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vector2 g) {
  world_->SetGravity({g.x, g.y});
  for (Rigidbody2D* rb : bodies_)
    if (rb->body_) rb->body_->SetAwake(true);
}

// --- bodies ------------------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody2D& rb) {
  if (rb.body_) return;
  Affine2 m = Affine2::of(rb.transform());
  Pose2 pose = decompose(m);
  b2BodyDef def;
  def.type = rb.bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
             : rb.bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                          : b2_staticBody;
  def.position.Set(pose.position.x, pose.position.y);
  def.angle = pose.angle;
  def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
  def.angularVelocity = rb.angularVelocity_ * mathf::Deg2Rad;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  rb.world_ = this;
  m.store(rb.sync_.key);
  rb.sync_.keyChanges = rb.transform().changeCount();
  rb.sync_.scale = pose.scale;
  rb.sync_.mirror = pose.mirror;
  rb.sync_.bodyPosition = pose.position;
  rb.sync_.bodyAngle = pose.angle;
  rb.applyMass();
  bodies_.push_back(&rb);
  rb.transform().addWatcher(rb);
  rb.sync_.depth = depthOf(rb.gameObject());
  bodiesUnsorted_ = true;
  if (rb.transform().isRect()) lookAt(rb);  // its count does not follow its parent's rectangle
  // Colliders below it that were static, or on an outer body, now ride on it.
  rb.gameObject().visit(false, [this](const GameObject& g) {
    for (const auto& comp : g.components())
      if (auto* c = detail::componentAs<Collider2D>(comp.get()); c && c->world_ == this) markDirty(*c);
    return true;
  });
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  for (Collider2D* c : colliders_) {
    if (c->body_ != rb.body_) continue;
    release(*c, true);
    markDirty(*c);  // rebuilt as static or on an outer body, unless it is leaving too
  }
  b2Vec2 v = rb.body_->GetLinearVelocity();
  rb.velocity_ = {v.x, v.y};
  rb.angularVelocity_ = rb.body_->GetAngularVelocity() * mathf::Rad2Deg;
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  rb.world_ = nullptr;
  rb.transform().removeWatcher(rb);
  if (rb.sync_.queued) {
    rb.sync_.queued = false;
    --bodiesToLook_;
  }
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
}

void PhysicsWorld::bodyTypeChanged(Rigidbody2D& rb) {
  sensorLayersStale_ = true;
  for (Collider2D* c : colliders_) {
    if (c->body_ != rb.body_) continue;
    unlistStill(*c);
    listStill(*c);
  }
}

void PhysicsWorld::lookAt(Rigidbody2D& rb) {
  if (rb.sync_.queued || !rb.body_) return;
  rb.sync_.queued = true;
  ++bodiesToLook_;
}

// --- colliders ---------------------------------------------------------------

void PhysicsWorld::addCollider(Collider2D& c) {
  if (c.world_ == this) return;
  c.world_ = this;
  c.order_ = nextOrder_++;
  colliders_.push_back(&c);
  // The sync's lists and the build batches hold each collider at most once:
  // with the room of the collider list they never grow in a frame that no
  // collider joins.
  look_.reserve(colliders_.capacity());
  looking_.reserve(colliders_.capacity());
  dirty_.reserve(colliders_.capacity());
  building_.reserve(colliders_.capacity());
  c.transform().addWatcher(c);
  markDirty(c);
}

void PhysicsWorld::removeCollider(Collider2D& c) {
  if (c.world_ != this) return;
  release(c, false);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), &c), dirty_.end());
  if (c.queued_) look_.erase(std::remove(look_.begin(), look_.end(), &c), look_.end());
  c.transform().removeWatcher(c);
  c.dirty_ = c.queued_ = false;
  c.world_ = nullptr;
}

void PhysicsWorld::markDirty(Collider2D& c) {
  if (c.dirty_ || c.world_ != this) return;
  c.dirty_ = true;
  dirty_.push_back(&c);
  if (c.inSensors_) sensorLayersStale_ = true;
}

void PhysicsWorld::lookAt(Collider2D& c) {
  // What a write-back moves is a body's own object: no collider minds that
  // (each rides on the nearest body, and its chain lies below that body).
  if (c.queued_ || writingBack_) return;
  c.queued_ = true;
  look_.push_back(&c);
}

void PhysicsWorld::flush() {
  if (dirty_.empty()) return;
  // Building never marks another collider, but guard against a loop anyway.
  // The kept batch keeps its room; a flush inside a flush (nothing does that
  // now) would make its own.
  std::vector<Collider2D*> nested;
  std::vector<Collider2D*>& batch = flushing_ ? nested : building_;
  const bool outer = !flushing_;
  flushing_ = true;
  for (int guard = 0; guard < 8 && !dirty_.empty(); ++guard) {
    batch.clear();
    batch.swap(dirty_);
    for (Collider2D* c : batch) {
      if (!c->dirty_) continue;
      c->dirty_ = false;
      build(*c);
    }
  }
  if (outer) flushing_ = false;
}

void PhysicsWorld::wakeTouching(b2Body* body) {
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

void PhysicsWorld::release(Collider2D& c, bool bodyGoing) {
  unlistStill(c);
  if (c.body_) {
    for (b2Fixture* f : c.fixtures_) {
      // A body resting on this shape must notice that it is gone.
      for (b2ContactEdge* e = c.body_->GetContactList(); e; e = e->next)
        if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) e->other->SetAwake(true);
      contacts_->forgetFixture(f);
      c.body_->DestroyFixture(f);  // ends its contacts (recorded, dispatched after the next step)
    }
  }
  c.fixtures_.clear();
  if (c.inSensors_) removeSensor(c);
  if (c.ownBody_) {
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  } else if (!bodyGoing) {
    if (Rigidbody2D* rb = c.rigidbody_.get()) rb->applyMass();
  }
  c.body_ = nullptr;
  c.rigidbody_.reset();
  c.chain_.clear();
}

void PhysicsWorld::build(Collider2D& c) {
  release(c, false);
  GameObject& go = c.gameObject();
  Rigidbody2D* rb = nullptr;
  for (GameObject* g = &go; g && !rb; g = g->parent()) {
    Rigidbody2D* candidate = g->getComponent<Rigidbody2D>();
    if (candidate && candidate->body_) rb = candidate;
  }
  Affine2 colliderMatrix = Affine2::of(c.transform());
  Affine2 frame;
  c.alwaysLook_ = c.transform().isRect();
  if (rb) {
    Pose2 bodyPose = decompose(Affine2::of(rb->transform()));
    frame = Affine2::frame(bodyPose.position, bodyPose.angle);
    c.body_ = rb->body_;
    c.rigidbody_ = rb;
    for (GameObject* g = &go; g && g != &rb->gameObject(); g = g->parent()) {
      c.chain_.push_back({g, g->transform().localPosition(), g->transform().localRotation(), g->transform().localScale(),
                          g->transform().changeCount()});
      c.alwaysLook_ = c.alwaysLook_ || g->transform().isRect();
    }
  } else {
    Pose2 pose = decompose(colliderMatrix);
    frame = Affine2::frame(pose.position, pose.angle);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    c.ownBody_ = world_->CreateBody(&def);
    c.body_ = c.ownBody_;
    colliderMatrix.store(c.key_);
  }
  c.keyChanges_ = c.transform().changeCount();
  // Shapes go from the collider's local units into the body's frame.
  Affine2 toBody = frame.inverse() * colliderMatrix;
  Pose2 rel = decompose(toBody);

  c.shapesInto(shapes_);
  const int layer = go.layer();
  for (const ColliderShape& s : shapes_) {
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    Vector2 center = toBody.apply(s.center);
    if (s.kind == ColliderShape::Kind::Box) {
      float hx = s.size.x * rel.scale.x * 0.5f, hy = s.size.y * rel.scale.y * 0.5f;
      if (hx < kMinExtent || hy < kMinExtent) continue;
      box.SetAsBox(hx, hy, {center.x, center.y}, rel.angle);
      def.shape = &box;
    } else {
      float r = s.radius * std::max(rel.scale.x, rel.scale.y);
      if (r < kMinExtent) continue;
      circle.m_p.Set(center.x, center.y);
      circle.m_radius = r;
      def.shape = &circle;
    }
    def.isSensor = c.isTrigger_;
    def.density = c.isTrigger_ ? 0.0f : 1.0f;  // triggers do not move the centre of mass
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixtures_.push_back(c.body_->CreateFixture(&def));
  }
  c.builtTrigger_ = c.isTrigger_;
  if (c.builtTrigger_) addSensor(c);
  // A RectTransform's count does not follow its parent's rectangle, so it
  // cannot say when it moved.
  if (c.alwaysLook_) lookAt(c);
  c.builtLayer_ = layer;
  c.builtMatrix_ = PhysicsLayers::matrixVersion();
  c.parentSeen_ = go.parent();
  listStill(c);
  if (rb) {
    rb->applyMass();
    rb->body_->SetAwake(true);
  }
  // Sleeping bodies that the new shapes overlap must wake to react to them.
  struct Waker : b2QueryCallback {
    b2Body* self;
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody() != self) f->GetBody()->SetAwake(true);
      return true;
    }
  } waker;
  waker.self = c.body_;
  for (b2Fixture* f : c.fixtures_) world_->QueryAABB(&waker, f->GetAABB(0));
}

// --- keeping transforms and bodies in step ------------------------------------

void PhysicsWorld::syncBody(Rigidbody2D& rb) {
  if (!mayHaveMoved(rb.transform(), rb.sync_.keyChanges)) return;
  Affine2 m = Affine2::of(rb.transform());
  rb.sync_.keyChanges = rb.transform().changeCount();
  if (m.matches(rb.sync_.key)) return;
  Pose2 pose = decompose(m);
  if (pose.scale != rb.sync_.scale || pose.mirror != rb.sync_.mirror) {
    for (Collider2D* c : colliders_)
      if (c->body_ == rb.body_) markDirty(*c);
  }
  rb.body_->SetTransform({pose.position.x, pose.position.y}, pose.angle);
  if (rb.body_->GetType() == b2_staticBody) {  // its shapes' tree boxes moved
    for (Collider2D* c : colliders_) {
      if (c->body_ != rb.body_) continue;
      unlistStill(*c);
      listStill(*c);
    }
  }
  rb.body_->SetAwake(true);
  if (rb.body_->GetType() != b2_dynamicBody) wakeTouching(rb.body_);
  m.store(rb.sync_.key);
  rb.sync_.scale = pose.scale;
  rb.sync_.mirror = pose.mirror;
  rb.sync_.bodyPosition = pose.position;
  rb.sync_.bodyAngle = pose.angle;
}

void PhysicsWorld::syncCollider(Collider2D& c, uint32_t matrixVersion) {
  if (c.dirty_) return;
  if (c.isTrigger_ != c.builtTrigger_) {
    markDirty(c);
    return;
  }
  GameObject& go = c.gameObject();
  // The collider's own change count covers its parent, its matrix and its own
  // local values; objects between it and its body's object are compared.
  if (mayHaveMoved(c.transform(), c.keyChanges_) || c.chain_.size() > 1) {
    if (go.parent() != c.parentSeen_.get()) {
      markDirty(c);
      return;
    }
    if (c.ownBody_) {
      syncOwnBody(c);
      if (c.dirty_) return;
    } else if (Rigidbody2D* rb = c.rigidbody_.get()) {
      if (!c.chain_.empty() && !sameChain(&go, &rb->gameObject(), c.chain_)) {
        markDirty(c);
        return;
      }
      c.keyChanges_ = c.transform().changeCount();
    }
  }
  const int layer = go.layer();
  if (layer != c.builtLayer_ || c.builtMatrix_ != matrixVersion) {
    const bool newLayer = layer != c.builtLayer_;
    if (newLayer && c.inSensors_) sensorLayersStale_ = true;
    c.builtLayer_ = layer;
    if (newLayer) {
      unlistStill(c);
      listStill(c);
    }
    c.builtMatrix_ = matrixVersion;
    for (b2Fixture* f : c.fixtures_) f->Refilter();
  }
}

// A collider's own static body follows its transform; a new scale or a
// mirroring rebuilds the shapes instead.
void PhysicsWorld::syncOwnBody(Collider2D& c) {
  Affine2 m = Affine2::of(c.transform());
  c.keyChanges_ = c.transform().changeCount();
  if (m.matches(c.key_)) return;
  Pose2 pose = decompose(m);
  Affine2 old{c.key_[0], c.key_[1], c.key_[2], c.key_[3], c.key_[4], c.key_[5]};
  Pose2 was = decompose(old);
  if (pose.scale != was.scale || pose.mirror != was.mirror) {
    markDirty(c);
    return;
  }
  c.ownBody_->SetTransform({pose.position.x, pose.position.y}, pose.angle);
  unlistStill(c);  // its shapes' tree boxes moved
  listStill(c);
  wakeTouching(c.ownBody_);
  m.store(c.key_);
}

void PhysicsWorld::sortBodiesByDepth() {
  // A depth changes only with a new parent somewhere above, which the body's
  // transform reports; the list stays sorted from one sync to the next.
  if (bodiesToLook_ > 0) {
    for (Rigidbody2D* rb : bodies_) {
      if (!rb->sync_.queued) continue;
      const int depth = depthOf(rb->gameObject());
      if (depth != rb->sync_.depth) bodiesUnsorted_ = true;
      rb->sync_.depth = depth;
    }
  }
  if (!bodiesUnsorted_) return;
  bodiesUnsorted_ = false;
  bool sorted = true;
  int last = 0;
  for (Rigidbody2D* rb : bodies_) {
    if (rb->sync_.depth < last) sorted = false;
    last = rb->sync_.depth;
  }
  if (sorted) return;
  // Stable, and in place: the list is nearly sorted (a body or two moved).
  for (size_t i = 1; i < bodies_.size(); ++i) {
    Rigidbody2D* rb = bodies_[i];
    size_t j = i;
    for (; j > 0 && bodies_[j - 1]->sync_.depth > rb->sync_.depth; --j) bodies_[j] = bodies_[j - 1];
    bodies_[j] = rb;
  }
}

void PhysicsWorld::syncTransforms() {
  flush();
  // Parents first, so a body on a moved parent is judged after the parent.
  sortBodiesByDepth();
  if (bodiesToLook_ > 0) {
    for (Rigidbody2D* rb : bodies_) {
      if (!rb->sync_.queued) continue;
      if (!rb->transform().isRect()) {
        rb->sync_.queued = false;
        --bodiesToLook_;
      }
      syncBody(*rb);
    }
  }
  syncColliders();
  updateSensorLayers();
  flush();
}

// The colliders that reported a change, in the order they joined the world
// (the order Box2D sees their rebuilds, moves and refilters in).
void PhysicsWorld::syncColliders() {
  // The layer matrix is a world service: looked up once, not per collider.
  const uint32_t matrix = PhysicsLayers::matrixVersion();
  if (matrix != matrixSeen_) {
    matrixSeen_ = matrix;
    for (Collider2D* c : colliders_) lookAt(*c);
  }
  if (look_.empty()) return;
  looking_.clear();
  looking_.swap(look_);
  std::sort(looking_.begin(), looking_.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->order_ < b->order_; });
  for (Collider2D* c : looking_) {
    c->queued_ = false;
    syncCollider(*c, matrix);
  }
  for (Collider2D* c : looking_)
    if (c->alwaysLook_) lookAt(*c);
}

// Triggers on static and kinematic bodies, by layer, for the kinematic
// sweep: the built ones that are not waiting to be rebuilt. Worked out again
// only when one of those facts changed.
void PhysicsWorld::updateSensorLayers() {
  if (!sensorLayersStale_) return;
  sensorLayersStale_ = false;
  uint32_t found = 0;
  for (const Collider2D* c : sensors_)
    if (!c->dirty_ && c->body_ && c->body_->GetType() != b2_dynamicBody) found |= layers::bit(c->gameObject().layer());
  nonDynamicSensorLayers_ = found;
}

void PhysicsWorld::listStill(Collider2D& c) {
  if (!c.body_ || c.body_->GetType() == b2_dynamicBody) return;
  still_->add(c.still_, &c, c.builtLayer_, c.builtTrigger_, c.fixtures_);
}

void PhysicsWorld::unlistStill(Collider2D& c) { still_->remove(c.still_, &c); }

void PhysicsWorld::addSensor(Collider2D& c) {
  if (c.inSensors_) return;
  c.inSensors_ = true;
  sensors_.push_back(&c);
  sensorLayersStale_ = true;
}

void PhysicsWorld::removeSensor(Collider2D& c) {
  c.inSensors_ = false;
  sensors_.erase(std::remove(sensors_.begin(), sensors_.end(), &c), sensors_.end());
  sensorLayersStale_ = true;
}

void PhysicsWorld::writeBack() {
  struct Writing {
    bool& on;
    explicit Writing(bool& flag) : on(flag) { on = true; }
    ~Writing() { on = false; }
  } writing(writingBack_);
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (!body || body->GetType() == b2_staticBody) continue;
    b2Vec2 p = body->GetPosition();
    float angle = body->GetAngle();
    if (p.x == rb->sync_.bodyPosition.x && p.y == rb->sync_.bodyPosition.y && angle == rb->sync_.bodyAngle) continue;
    Transform& t = rb->transform();
    float z = t.position().z;
    t.setPosition({p.x, p.y, z});
    if (angle != rb->sync_.bodyAngle)
      t.rotate({0, 0, (angle - rb->sync_.bodyAngle) * mathf::Rad2Deg}, Space::World);
    Affine2::of(t).store(rb->sync_.key);
    rb->sync_.keyChanges = t.changeCount();
    if (rb->sync_.queued && !t.isRect()) {  // by its own move just now: the key says it all
      rb->sync_.queued = false;
      --bodiesToLook_;
    }
    rb->sync_.bodyPosition = {p.x, p.y};
    rb->sync_.bodyAngle = angle;
  }
}

void PhysicsWorld::step(float dt) {
  mark(StepPart::Sync);
  syncTransforms();
  mark(StepPart::Box2d);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  mark(StepPart::Sweep);
  contacts_->sweepKinematic(bodies_, nonDynamicSensorLayers_, *still_);
  mark(StepPart::WriteBack);
  writeBack();
  ++steps_;
  mark(StepPart::Dispatch);
  contacts_->dispatch();
  mark(StepPart::Done);
}

// --- queries -----------------------------------------------------------------

Collider2D* PhysicsWorld::overlapCircleFirst(Vector2 point, float radius, uint32_t layerMask) {
  flush();
  if (!(radius >= 0)) return nullptr;
  b2CircleShape circle;
  circle.m_p.Set(point.x, point.y);
  circle.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  // The oldest of those touched, as overlapCircle with firstOnly finds it.
  struct Finder : b2QueryCallback {
    const b2CircleShape* circle;
    const b2Transform* xf;
    uint32_t mask;
    Collider2D* best = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
      if (!c || !(mask & layers::bit(c->gameObject().layer()))) return true;
      if (best && best->serial() <= c->serial()) return true;
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        if (b2TestOverlap(circle, 0, f->GetShape(), i, *xf, f->GetBody()->GetTransform())) {
          best = c;
          break;
        }
      }
      return true;
    }
  } finder;
  finder.circle = &circle;
  finder.xf = &identity;
  finder.mask = layerMask;
  b2AABB box;
  box.lowerBound.Set(point.x - radius, point.y - radius);
  box.upperBound.Set(point.x + radius, point.y + radius);
  world_->QueryAABB(&finder, box);
  return finder.best;
}

void PhysicsWorld::overlapCircle(Vector2 point, float radius, uint32_t layerMask, bool firstOnly,
                                 std::vector<Collider2D*>& out) {
  out.clear();
  flush();
  if (!(radius >= 0)) return;
  b2CircleShape circle;
  circle.m_p.Set(point.x, point.y);
  circle.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  struct Finder : b2QueryCallback {
    const b2CircleShape* circle;
    const b2Transform* xf;
    uint32_t mask;
    std::vector<Collider2D*>* found;
    bool ReportFixture(b2Fixture* f) override {
      auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
      if (!c || !(mask & layers::bit(c->gameObject().layer()))) return true;
      if (std::find(found->begin(), found->end(), c) != found->end()) return true;
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        if (b2TestOverlap(circle, 0, f->GetShape(), i, *xf, f->GetBody()->GetTransform())) {
          found->push_back(c);
          break;
        }
      }
      return true;
    }
  } finder;
  finder.circle = &circle;
  finder.xf = &identity;
  finder.mask = layerMask;
  finder.found = &out;
  b2AABB box;
  box.lowerBound.Set(point.x - radius, point.y - radius);
  box.upperBound.Set(point.x + radius, point.y + radius);
  world_->QueryAABB(&finder, box);
  // Tree order depends on how the tree grew; creation order does not.
  auto older = [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); };
  if (firstOnly && out.size() > 1) {
    std::iter_swap(out.begin(), std::min_element(out.begin(), out.end(), older));
    out.erase(out.begin() + 1, out.end());
  } else {
    std::sort(out.begin(), out.end(), older);
  }
}

}  // namespace engine
