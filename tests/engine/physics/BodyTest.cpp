// Bodies under gravity and forces, and bodies kept in step with transforms.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "tests/engine/physics/PhysicsTest.hpp"

using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using engine::Vector3;
using physics_test::PhysicsTest;

namespace {

class BodyTest : public PhysicsTest {};

}  // namespace

TEST_F(BodyTest, FallsUnderGravityThenRestsOnTheGround) {
  wall("Ground", {0, 0}, {10, 1});
  Rigidbody2D* crate = box("Crate", {0, 5}, {1, 1});
  crate->transform().setPosition({0, 5, 3});  // z orders sprites; physics leaves it

  steps(25);  // half a second of free fall, integrated step by step
  const float g = 9.81f, dt = 0.02f;
  EXPECT_NEAR(crate->velocity().y, -g * 0.5f, 1e-4f);
  EXPECT_NEAR(crate->transform().position().y, 5.0f - g * dt * dt * 25 * 26 / 2, 1e-3f);

  steps(150);
  Vector3 p = crate->transform().position();
  EXPECT_NEAR(p.y, 1.0f, 0.03f);  // ground top 0.5 plus half the crate
  EXPECT_NEAR(p.x, 0.0f, 1e-4f);
  EXPECT_EQ(p.z, 3.0f);
  EXPECT_NEAR(crate->velocity().y, 0.0f, 1e-3f);
}

TEST_F(BodyTest, GravityScaleAndWorldGravityScaleTheFall) {
  Rigidbody2D* floating = box("Floating", {0, 0}, {1, 1});
  Rigidbody2D* heavy = box("Heavy", {5, 0}, {1, 1});
  floating->setGravityScale(0);
  heavy->setGravityScale(4);
  steps(10);
  EXPECT_EQ(floating->velocity(), Vector2(0, 0));
  EXPECT_NEAR(heavy->velocity().y, -4 * 9.81f * 0.2f, 1e-3f);

  engine::Physics2D::setGravity({0, 0});
  Vector2 before = heavy->velocity();
  steps(5);
  EXPECT_EQ(heavy->velocity(), before);
  EXPECT_EQ(engine::Physics2D::gravity(), Vector2(0, 0));
}

TEST_F(BodyTest, ForceActsOverOneStepAndImpulseAtOnce) {
  engine::Physics2D::setGravity({0, 0});
  Rigidbody2D* a = box("A", {0, 0}, {1, 1});
  Rigidbody2D* b = box("B", {5, 0}, {1, 1});
  a->setMass(2);
  b->setMass(2);

  // The enemy's knock-back: one force call, felt in the next step only.
  a->addForce({260, 0});
  steps(1);
  EXPECT_NEAR(a->velocity().x, 260.0f / 2.0f * 0.02f, 1e-4f);
  steps(3);
  EXPECT_NEAR(a->velocity().x, 2.6f, 1e-4f);

  b->addForce({10, 0}, engine::ForceMode2D::Impulse);
  EXPECT_NEAR(b->velocity().x, 5.0f, 1e-5f);
}

TEST_F(BodyTest, KinematicAndStaticBodiesIgnoreGravityAndForces) {
  Rigidbody2D* k = box("K", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  Rigidbody2D* s = box("S", {5, 0}, {1, 1}, RigidbodyType2D::Static);
  k->setVelocity({1, 0});
  s->setVelocity({1, 0});
  k->addForce({100, 100});
  steps(50);
  EXPECT_NEAR(k->transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(k->transform().position().y, 0.0f, 1e-6f);
  EXPECT_EQ(s->transform().position(), Vector3(5, 0, 0));
  EXPECT_EQ(s->velocity(), Vector2(0, 0));

  // Switching a kinematic body to dynamic at run time lets it fall.
  k->setBodyType(RigidbodyType2D::Dynamic);
  steps(10);
  EXPECT_LT(k->velocity().y, -1.0f);
}

TEST_F(BodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  engine::Physics2D::setGravity({0, 0});
  Rigidbody2D* rb = box("Robot", {0, 0}, {1, 1});
  rb->setVelocity({2, 0});
  steps(5);
  rb->transform().setPosition({10, 3, 0});  // a spring puts the robot on its own spot
  steps(1);
  EXPECT_NEAR(rb->transform().position().x, 10.04f, 1e-4f);
  EXPECT_NEAR(rb->transform().position().y, 3.0f, 1e-5f);
  EXPECT_EQ(rb->velocity(), Vector2(2, 0));
  EXPECT_NEAR(rb->position().x, 10.04f, 1e-4f);
}

TEST_F(BodyTest, ChildrenFollowAMovingBodyAndKeepTheirOwnPlaces) {
  engine::Physics2D::setGravity({0, 0});
  Rigidbody2D* rb = box("Robot", {0, 0}, {1, 1});
  GameObject* muzzle = object("firePoint", {0.5f, 0.25f}, engine::layers::Default, &rb->transform());
  GameObject* probe = object("Probe", {-1.0f, 0}, engine::layers::Default, &rb->transform());
  auto* probeCollider = probe->addComponent<engine::CircleCollider2D>();
  probeCollider->setRadius(0.1f);
  probeCollider->setIsTrigger(true);
  rb->setVelocity({1, 2});
  steps(50);
  EXPECT_NEAR(muzzle->transform().position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(muzzle->transform().position().y, 2.25f, 1e-4f);
  // The child collider rides on the parent's body, at its own place.
  EXPECT_EQ(probeCollider->attachedRigidbody(), rb);
  EXPECT_EQ(engine::Physics2D::overlapCircle({0.0f, 2.0f}, 0.05f), probeCollider);
  EXPECT_EQ(engine::Physics2D::overlapCircle({-1.0f, 0.0f}, 0.05f), nullptr);
}

TEST_F(BodyTest, RotationFollowsTheBodyAndFreezeRotationStopsIt) {
  engine::Physics2D::setGravity({0, 0});
  Rigidbody2D* spinner = box("Spinner", {0, 0}, {1, 1});
  Rigidbody2D* frozen = box("Frozen", {5, 0}, {1, 1});
  spinner->setAngularDrag(0);
  spinner->setAngularVelocity(90);
  frozen->setFreezeRotation(true);
  frozen->addTorque(50);
  steps(50);  // one second
  EXPECT_NEAR(spinner->transform().eulerAngles().z, 90.0f, 0.05f);
  EXPECT_NEAR(spinner->rotation(), 90.0f, 0.05f);
  EXPECT_EQ(frozen->transform().eulerAngles().z, 0.0f);
  EXPECT_EQ(frozen->angularVelocity(), 0.0f);
}

TEST_F(BodyTest, AFacingTurnMirrorsTheShapesNotTheBody) {
  engine::Physics2D::setGravity({0, 0});
  Rigidbody2D* rb = box("Gunner", {0, 0}, {0.2f, 0.2f});
  rb->gameObject().getComponent<engine::BoxCollider2D>()->setOffset({1, 0});
  steps(1);
  EXPECT_NE(engine::Physics2D::overlapCircle({1, 0}, 0.05f), nullptr);
  rb->transform().setEulerAngles({0, 180, 0});  // the game's way to face left
  steps(1);
  EXPECT_EQ(engine::Physics2D::overlapCircle({1, 0}, 0.05f), nullptr);
  EXPECT_NE(engine::Physics2D::overlapCircle({-1, 0}, 0.05f), nullptr);
  Vector3 e = rb->transform().eulerAngles();
  EXPECT_NEAR(e.y, 180.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

TEST_F(BodyTest, ValuesSetWhileInactiveApplyWhenTheBodyComesBack) {
  engine::Physics2D::setGravity({0, 0});
  Rigidbody2D* bomb = box("Bomb", {0, 0}, {0.5f, 0.5f});
  bomb->setVelocity({15, 10});
  steps(2);
  // The pool takes it back: velocity zeroed, then deactivated.
  bomb->setVelocity({0, 0});
  bomb->setAngularVelocity(0);
  bomb->gameObject().setActive(false);
  EXPECT_FALSE(bomb->hasBody());
  EXPECT_EQ(bomb->velocity(), Vector2(0, 0));

  bomb->transform().setPosition({3, 4, 0});
  bomb->setVelocity({-15, 10});
  bomb->gameObject().setActive(true);
  steps(1);
  EXPECT_NEAR(bomb->transform().position().x, 3 - 0.3f, 1e-4f);
  EXPECT_NEAR(bomb->transform().position().y, 4 + 0.2f, 1e-4f);
}

TEST_F(BodyTest, MassComesFromTheFieldNotFromTheShapes) {
  engine::Physics2D::setGravity({0, 0});
  Rigidbody2D* big = box("Big", {0, 0}, {4, 4});
  Rigidbody2D* small = box("Small", {10, 0}, {0.5f, 0.5f});
  big->setMass(3);
  small->setMass(3);
  big->addForce({30, 0}, engine::ForceMode2D::Impulse);
  small->addForce({30, 0}, engine::ForceMode2D::Impulse);
  EXPECT_FLOAT_EQ(big->velocity().x, 10.0f);
  EXPECT_FLOAT_EQ(small->velocity().x, 10.0f);
}

namespace physics_test {
namespace {

// The sync looks again only at colliders whose transforms changed since it
// last read them: every way a change can reach a collider (its own values,
// an ancestor's, a new parent, with or without someone reading the world
// values in between) must still move its shapes before the next step.
TEST_F(BodyTest, CollidersFollowEveryKindOfChangeAboveThemBeforeTheNextStep) {
  engine::Physics2D::setGravity({0, 0});
  GameObject* top = object("Top", {0, 0});
  GameObject* middle = object("Middle", {1, 0}, engine::layers::Default, &top->transform());
  GameObject* spot = object("Spot", {1, 0}, engine::layers::Default, &middle->transform());
  auto* circle = spot->addComponent<engine::CircleCollider2D>();
  circle->setRadius(0.1f);
  GameObject* elsewhere = object("Elsewhere", {-20, -20});
  steps(1);
  ASSERT_EQ(engine::Physics2D::overlapCircle({2, 0}, 0.05f), circle);

  struct Move {
    const char* what;
    std::function<void()> change;
    Vector2 expected;
  };
  const Move moves[] = {
      {"the top moved, nobody reading", [&] { top->transform().setPosition({0, 5, 0}); }, {2, 5}},
      {"the top moved after the spot was read",
       [&] {
         (void)spot->transform().position();
         top->transform().setPosition({0, 7, 0});
       },
       {2, 7}},
      {"the middle moved twice", [&] {
         middle->transform().setLocalPosition({3, 0, 0});
         middle->transform().setLocalPosition({4, 0, 0});
       }, {5, 7}},
      {"the spot's own place", [&] { spot->transform().setLocalPosition({2, 0, 0}); }, {6, 7}},
      {"a new parent", [&] { spot->transform().setParent(&elsewhere->transform(), false); }, {-18, -20}},
      {"the new parent moved", [&] { elsewhere->transform().setPosition({-30, -20, 0}); }, {-28, -20}},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    m.change();
    steps(1);
    EXPECT_EQ(engine::Physics2D::overlapCircle(m.expected, 0.05f), circle);
  }
}

// A collider two objects below its body rides at the offset its middle object
// gives it, also when only that middle object moves.
TEST_F(BodyTest, AColliderTwoObjectsBelowItsBodyFollowsItsMiddleObject) {
  engine::Physics2D::setGravity({0, 0});
  Rigidbody2D* rb = box("Robot", {0, 0}, {1, 1}, engine::RigidbodyType2D::Kinematic);
  GameObject* arm = object("Arm", {1, 0}, engine::layers::Default, &rb->transform());
  GameObject* hand = object("Hand", {1, 0}, engine::layers::Default, &arm->transform());
  auto* circle = hand->addComponent<engine::CircleCollider2D>();
  circle->setRadius(0.1f);
  circle->setIsTrigger(true);
  steps(1);
  ASSERT_EQ(circle->attachedRigidbody(), rb);
  EXPECT_EQ(engine::Physics2D::overlapCircle({2, 0}, 0.05f), circle);
  // The hand goes away and back before a step: the sync finds its local values
  // as they were and reads no world values, so the hand's stay stale and the
  // arm's move below stops above it.
  hand->transform().setLocalPosition({5, 0, 0});
  hand->transform().setLocalPosition({1, 0, 0});
  steps(1);
  EXPECT_EQ(engine::Physics2D::overlapCircle({2, 0}, 0.05f), circle);
  arm->transform().setLocalPosition({1, 3, 0});
  steps(1);
  EXPECT_EQ(engine::Physics2D::overlapCircle({2, 3}, 0.05f), circle);
  EXPECT_EQ(engine::Physics2D::overlapCircle({2, 0}, 0.05f), nullptr);
}

}  // namespace
}  // namespace physics_test
