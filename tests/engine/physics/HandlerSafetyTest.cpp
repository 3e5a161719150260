// Handlers that destroy, deactivate or change what they touch, in the middle
// of the dispatch.
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "tests/engine/physics/PhysicsTest.hpp"

using engine::GameObject;
using engine::Ref;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using physics_test::ContactLog;
using physics_test::PhysicsTest;
using Events = std::vector<std::string>;

namespace {

class HandlerSafetyTest : public PhysicsTest {
 protected:
  // A robot falling into a row of triggers that it reaches in the same step.
  Rigidbody2D* robotOver(int triggers, std::vector<ContactLog*>& logs) {
    for (int i = 0; i < triggers; ++i) {
      auto* t = wall("Gold" + std::to_string(i), {static_cast<float>(i) * 0.6f, 0}, {0.5f, 0.5f}, true);
      t->gameObject().setTag("Gold");
      logs.push_back(logOn(&t->gameObject()));
    }
    return box("Robot", {static_cast<float>(triggers - 1) * 0.3f, 1}, {static_cast<float>(triggers) * 0.6f, 0.3f});
  }
};

}  // namespace

TEST_F(HandlerSafetyTest, TakingTheOtherObjectInTheHandlerSilencesIt) {
  std::vector<ContactLog*> gold;
  Rigidbody2D* robot = robotOver(1, gold);
  ContactLog* log = logOn(&robot->gameObject());
  int taken = 0;
  log->onTriggerEnter = [&](engine::Collider2D& other) {
    // The robot's pickup: hide the gold, destroy it, count it.
    if (!other.gameObject().activeSelf()) return;
    other.gameObject().setActive(false);
    engine::Destroy(&other.gameObject());
    ++taken;
  };
  Ref<GameObject> coin = &gold[0]->gameObject();
  steps(60);
  EXPECT_EQ(taken, 1);
  EXPECT_FALSE(coin);
  EXPECT_EQ(log->events, (Events{"TriggerEnter Gold0/Gold", "TriggerExit Gold0/Gold"}));
  EXPECT_LT(robot->velocity().y, 0.0f);  // it goes on falling
}

TEST_F(HandlerSafetyTest, RemovingItselfStillLetsTheOtherSideHearOfTheContact) {
  // An enemy bullet returns to the pool when it touches the robot; the robot
  // must still take its hit from the same contact. The bullet is made first,
  // so it hears of the contact first.
  for (bool destroy : {false, true}) {
    freshWorld();
    Rigidbody2D* bullet = box("BulletEnemy2", {-3, 0}, {0.2f, 0.2f});
    bullet->gameObject().setTag("BulletEnemy");
    bullet->setGravityScale(0);
    bullet->setVelocity({5, 0});
    bullet->gameObject().getComponent<engine::BoxCollider2D>()->setIsTrigger(true);
    ContactLog* bulletLog = logOn(&bullet->gameObject());
    bulletLog->onTriggerEnter = [bullet, destroy](engine::Collider2D&) {
      if (destroy)
        engine::Destroy(&bullet->gameObject());
      else
        bullet->gameObject().setActive(false);
    };
    Rigidbody2D* robot = box("Robot", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    ContactLog* robotLog = logOn(&robot->gameObject());
    steps(40);
    if (!destroy) {
      EXPECT_EQ(bulletLog->events, (Events{"TriggerEnter Robot/Untagged"}));
    }
    EXPECT_EQ(robotLog->count("TriggerEnter BulletEnemy2/BulletEnemy"), 1) << (destroy ? "destroyed" : "deactivated");
  }
}

TEST_F(HandlerSafetyTest, LaterContactsOfAnObjectDestroyedInAHandlerAreDropped) {
  std::vector<ContactLog*> gold;
  Rigidbody2D* robot = robotOver(3, gold);
  ContactLog* log = logOn(&robot->gameObject());
  log->onTriggerEnter = [robot](engine::Collider2D&) { engine::Destroy(&robot->gameObject()); };
  Ref<GameObject> alive = &robot->gameObject();
  steps(30);
  EXPECT_FALSE(alive);
  int heard = 0;
  for (ContactLog* g : gold) heard += g->count("TriggerEnter");
  // The first pair is delivered to both sides; the other two pairs of the
  // same dispatch are dropped because the robot is on its way out.
  EXPECT_EQ(heard, 1);
}

TEST_F(HandlerSafetyTest, DeactivatingBothSidesAndSwitchingTriggersInHandlersIsSafe) {
  auto* floor = wall("Floor", {0, 0}, {4, 1});
  ContactLog* floorLog = logOn(&floor->gameObject());
  std::vector<Ref<GameObject>> crates;
  for (int i = 0; i < 4; ++i) crates.emplace_back(&box("Crate" + std::to_string(i), {i - 1.5f, 1.2f}, {0.8f, 0.8f})->gameObject());
  int hits = 0;
  floorLog->onCollisionEnter = [&](engine::Collision2D& c) {
    ++hits;
    if (hits == 1) c.gameObject->setActive(false);         // deactivate the other side
    if (hits == 2) engine::Destroy(c.gameObject);          // destroy the other side
    if (hits == 3) floor->setIsTrigger(true);              // the floor turns passable
  };
  steps(80);
  EXPECT_EQ(hits, 4);  // all four land in the same step
  EXPECT_FALSE(crates[0]->activeSelf());
  EXPECT_FALSE(crates[1]);
  // The last two fall through the floor once it is passable.
  EXPECT_LT(crates[2]->transform().position().y, -1.0f);
  EXPECT_LT(crates[3]->transform().position().y, -1.0f);
  EXPECT_EQ(floorLog->count("TriggerEnter"), 2);
}
