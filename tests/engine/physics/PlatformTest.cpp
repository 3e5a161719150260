// The stage's platforms: switch platforms that toggle between solid and
// passable, and moving platforms that carry what stands on them.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "tests/engine/physics/PhysicsTest.hpp"

using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using physics_test::ContactLog;
using physics_test::PhysicsTest;
namespace layers = engine::layers;

namespace {

class PlatformTest : public PhysicsTest {};

}  // namespace

TEST_F(PlatformTest, ASwitchPlatformIsPassableAsATriggerAndSolidAgainAfter) {
  auto* platform = wall("PlaneSwitch", {0, 0}, {3, 0.5f}, false, layers::PlaneSwitch);
  Rigidbody2D* robot = box("Robot", {0, 1}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic, layers::Player);
  robot->setFreezeRotation(true);
  ContactLog* log = logOn(&robot->gameObject());
  steps(60);
  ASSERT_NEAR(robot->transform().position().y, 0.5f, 0.03f);  // standing on it
  ASSERT_EQ(log->events, (std::vector<std::string>{"CollisionEnter PlaneSwitch/Untagged"}));

  platform->setIsTrigger(true);  // a jump flipped the phase
  EXPECT_TRUE(platform->isTrigger());
  steps(30);
  EXPECT_LT(robot->transform().position().y, -1.0f);  // fell through
  EXPECT_EQ(log->count("CollisionExit"), 1);
  EXPECT_EQ(log->count("TriggerEnter"), 1);
  EXPECT_EQ(log->count("TriggerExit"), 1);

  platform->setIsTrigger(false);
  robot->transform().setPosition({0, 1, 0});
  robot->setVelocity({0, 0});
  steps(60);
  EXPECT_NEAR(robot->transform().position().y, 0.5f, 0.03f);  // solid again
  EXPECT_EQ(log->count("CollisionEnter"), 2);
}

TEST_F(PlatformTest, TheSwitchTakesEffectAtTheNextStepNotAtOnce) {
  auto* platform = wall("PlaneSwitch", {0, 0}, {3, 0.5f});
  Rigidbody2D* robot = box("Robot", {0, 0.5f}, {0.5f, 0.5f});
  steps(20);
  platform->setIsTrigger(true);
  EXPECT_TRUE(platform->isTrigger());
  EXPECT_NEAR(robot->transform().position().y, 0.5f, 0.03f);
  // Flipping back before the step: nothing changes for the robot.
  platform->setIsTrigger(false);
  steps(20);
  EXPECT_NEAR(robot->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PlatformTest, AKinematicPlatformMovingByVelocityCarriesABodyOnIt) {
  Rigidbody2D* lift = box("PlaneMove", {0, 0}, {3, 0.5f}, RigidbodyType2D::Kinematic, layers::PlaneMove);
  Rigidbody2D* crate = box("Crate", {0, 0.6f}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic, layers::Player);
  crate->gameObject().getComponent<engine::BoxCollider2D>()->setFriction(1.0f);
  steps(30);  // settle

  lift->setVelocity({1.5f, 0});
  steps(25);  // the crate slips a little while friction brings it up to speed
  const float offset = crate->transform().position().x - lift->transform().position().x;
  EXPECT_NEAR(offset, 0.0f, 0.25f);
  steps(75);  // then rides along
  EXPECT_NEAR(lift->transform().position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(crate->transform().position().x - lift->transform().position().x, offset, 0.01f);
  EXPECT_NEAR(crate->velocity().x, 1.5f, 0.01f);

  lift->setVelocity({0, 1.0f});
  steps(50);  // one second up
  EXPECT_NEAR(lift->transform().position().y, 1.0f, 1e-3f);
  EXPECT_NEAR(crate->transform().position().y - lift->transform().position().y, 0.5f, 0.05f);

  // The robot's ground probe asks which platform it stands on and takes its speed.
  engine::Collider2D* under =
      engine::Physics2D::overlapCircle(crate->transform().position() - engine::Vector3(0, 0.25f, 0), 0.2f,
                                       engine::LayerMask{layers::bit(layers::PlaneMove)});
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(under->attachedRigidbody(), lift);
  EXPECT_EQ(under->attachedRigidbody()->velocity(), Vector2(0, 1.0f));
}
