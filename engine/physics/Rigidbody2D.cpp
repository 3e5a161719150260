/*
 * Carries a component's physics settings and motion over to a Box2D body for as long as one
 * exists. OnEnable hands the component to the current PhysicsWorld, while OnDisable and the
 * destructor ask world_ to drop it again; transform changes in between are passed to that world.
 * The setters store the value in the member first and then push it to body_ if there is one,
 * whereas forces and torques are not stored and are dropped without a body. Angles are degrees
 * here and radians in Box2D, so they are converted on the way in and out.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include <box2d/box2d.h>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(Rigidbody2D, Component)

GRENDIVAR_ENUM_NAMES(RigidbodyType2D, "Dynamic", "Kinematic", "Static")

void Rigidbody2D::declare(TypeBuilder<Rigidbody2D>& t) {
  t.field("bodyType", &Rigidbody2D::bodyType_)
      .field("mass", &Rigidbody2D::mass_)
      .field("drag", &Rigidbody2D::drag_)
      .field("angularDrag", &Rigidbody2D::angularDrag_)
      .field("gravityScale", &Rigidbody2D::gravityScale_)
      .field("freezeRotation", &Rigidbody2D::freezeRotation_)
      .field("velocity", &Rigidbody2D::velocity_)
      .field("angularVelocity", &Rigidbody2D::angularVelocity_);
}

Rigidbody2D::~Rigidbody2D() {
  // Normally gone with OnDisable; never leave the transform holding this.
  if (world_) world_->removeBody(*this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::current().addBody(*this); }

void Rigidbody2D::transformChanged(Transform&) {
  if (world_) world_->lookAt(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->removeBody(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
  // Leaving early for an unchanged type avoids rebuilding the mass, waking the body and telling
  // the world for nothing.
  if (type == bodyType_) return;
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                 : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                      : b2_staticBody);
  // SetType makes Box2D work out the mass from the fixtures' densities again, so mass_ has to be
  // put back.
  applyMass();
  body_->SetAwake(true);
  if (world_) world_->bodyTypeChanged(*this);
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vector2 v) {
  velocity_ = v;
  // Box2D does not move static bodies, so the value just stays in velocity_.
  if (!body_ || bodyType_ == RigidbodyType2D::Static) return;
  body_->SetLinearVelocity({v.x, v.y});
  body_->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (!body_ || bodyType_ == RigidbodyType2D::Static) return;
  body_->SetAngularVelocity(degreesPerSecond * mathf::Deg2Rad);
  body_->SetAwake(true);
}

void Rigidbody2D::setDrag(float d) {
  drag_ = d < 0 ? 0 : d;
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float d) {
  angularDrag_ = d < 0 ? 0 : d;
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setGravityScale(float s) {
  gravityScale_ = s;
  if (!body_) return;
  body_->SetGravityScale(s);
  // A sleeping body is not simulated, so without this it would hang where it is until something
  // else woke it.
  body_->SetAwake(true);
}

void Rigidbody2D::setMass(float kg) {
  // Box2D turns a mass of zero or less into 1 kg, so a tiny positive mass is used instead:
  // setMass(0) stores 0.0001.
  mass_ = kg > 1e-4f ? kg : 1e-4f;
  applyMass();
}

void Rigidbody2D::setFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (!body_) return;
  body_->SetFixedRotation(on);  // resets the mass data, so set ours again
  applyMass();
}

void Rigidbody2D::applyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Starts from the mass, centre and inertia that the densities give, so that repeated calls do
  // not scale an already scaled inertia.
  body_->ResetMassData();
  bool solid = false;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) solid = solid || f->GetDensity() > 0;
  b2MassData md;
  body_->GetMassData(&md);
  const float mass = mass_ > 1e-4f ? mass_ : 1e-4f;
  if (solid && md.mass > 0) {
    // For a fixed shape the inertia grows in step with the mass: if the densities give 2 kg and an
    // inertia of 0.5, a mass of 3 makes it 0.5 * 3 / 2 = 0.75.
    md.I *= mass / md.mass;
  } else {
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = mass;
  body_->SetMassData(&md);
}

void Rigidbody2D::addForce(Vector2 force, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyForceToCenter({force.x, force.y}, true);
  else
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyTorque(torque, true);
  else
    body_->ApplyAngularImpulse(torque, true);
}

Vector2 Rigidbody2D::position() const {
  if (body_) {
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
  }
  Vector3 p = transform().position();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  // Box2D does not wrap its angle, so a body that has spun one and a half turns from zero reads
  // 540.
  if (body_) return body_->GetAngle() * mathf::Rad2Deg;
  return transform().eulerAngles().z;
}

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::wakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace engine
