#include "engine/physics/Collider2D.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(Collider2D, Component)

void Collider2D::declare(TypeBuilder<Collider2D>& t) {
  t.field("isTrigger", &Collider2D::isTrigger_)
      .field("offset", &Collider2D::offset_)
      .field("friction", &Collider2D::friction_)
      .field("bounciness", &Collider2D::bounciness_);
}

// A box or a circle is one shape: its room comes with the collider (a
// level's load, a pool's warm-up), so its first build, when a pooled bomb or
// bullet first comes out in mid-play, allocates nothing.
Collider2D::Collider2D() { fixtures_.reserve(1); }

Collider2D::~Collider2D() {
  // Normally gone with OnDisable; never leave the transform holding this.
  if (world_) world_->removeCollider(*this);
}

void Collider2D::setIsTrigger(bool on) {
  if (on == isTrigger_) return;
  isTrigger_ = on;  // the next step rebuilds it
  if (world_) world_->lookAt(*this);
}

void Collider2D::transformChanged(Transform&) {
  if (world_) world_->lookAt(*this);
}

void Collider2D::setOffset(Vector2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  shapeChanged();
}

void Collider2D::setFriction(float f) {
  if (f < 0) f = 0;
  if (f == friction_) return;
  friction_ = f;
  shapeChanged();
}

void Collider2D::setBounciness(float b) {
  if (b < 0) b = 0;
  if (b == bounciness_) return;
  bounciness_ = b;
  shapeChanged();
}

void Collider2D::shapeChanged() {
  if (world_) world_->markDirty(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() {
  if (world_) {
    world_->flush();
    if (body_) return rigidbody_.get();
  }
  // Not in the physics world: the body it would ride on.
  for (GameObject* g = &gameObject(); g; g = g->parent())
    if (Rigidbody2D* rb = g->getComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

std::vector<ColliderShape> Collider2D::shapes() const {
  std::vector<ColliderShape> out;
  shapesInto(out);
  return out;
}

void Collider2D::shapesInto(std::vector<ColliderShape>& out) const {
  out.clear();
  collectShapes(out);
  for (ColliderShape& s : out) s.center += offset_;
}

void Collider2D::OnEnable() { PhysicsWorld::current().addCollider(*this); }

void Collider2D::OnDisable() {
  if (world_) world_->removeCollider(*this);
}

}  // namespace engine
