// Trigger and collision contacts: who hears of them, how often, and what
// they see of the other side.
#include <gtest/gtest.h>

#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/TileGroundCollider2D.hpp"
#include "tests/engine/physics/PhysicsTest.hpp"

using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using physics_test::ContactLog;
using physics_test::PhysicsTest;
namespace layers = engine::layers;

namespace {

using Events = std::vector<std::string>;

// wall() makes a collider without a rigid body, box() one with a body that is dynamic unless told
// otherwise, and logOn() adds a receiver that writes down each contact as "Kind Name/Tag", naming
// the other side.
class ContactTest : public PhysicsTest {};

}  // namespace

TEST_F(ContactTest, TriggerEnterAndExitOncePerPassWithTheOtherSidesTagAndName) {
  auto* gold = wall("Gold", {0, 0}, {1, 1}, true);
  gold->gameObject().setTag("Gold");
  Rigidbody2D* robot = box("Robot", {0, 3}, {0.5f, 0.5f});
  robot->gameObject().setTag("Player");
  ContactLog* robotLog = logOn(&robot->gameObject());
  ContactLog* goldLog = logOn(&gold->gameObject());

  // 150 steps of 0.02 s are 3 s of falling, about 44 units, so the robot has long left the
  // trigger. The full event lists below then show that nothing is repeated while the two overlap.
  steps(150);  // falls through the trigger and on into the void
  EXPECT_EQ(robotLog->events, (Events{"TriggerEnter Gold/Gold", "TriggerExit Gold/Gold"}));
  EXPECT_EQ(goldLog->events, (Events{"TriggerEnter Robot/Player", "TriggerExit Robot/Player"}));
  // Each side sees the other's rigid body (the gold has none).
  EXPECT_EQ(goldLog->lastOtherBody, robot);
  // Null here does not mean that no contact came: the other side is a plain collider without a
  // body.
  EXPECT_EQ(robotLog->lastOtherBody, nullptr);

  // A new pass is a new contact.
  robot->transform().setPosition({0, 3, 0});
  // Moving the transform keeps the velocity, so without this the second pass would start at the
  // roughly 29 units a second gained in the first.
  robot->setVelocity({0, 0});
  steps(150);
  EXPECT_EQ(robotLog->count("TriggerEnter"), 2);
  EXPECT_EQ(goldLog->count("TriggerEnter"), 2);
}

TEST_F(ContactTest, CollisionEnterOnceWhileRestingThenExitWhenLeaving) {
  auto* floor = wall("Floor", {0, 0}, {10, 1});
  floor->gameObject().setTag("Ground");
  Rigidbody2D* robot = box("Robot", {0, 2}, {1, 1});
  ContactLog* robotLog = logOn(&robot->gameObject());
  ContactLog* floorLog = logOn(&floor->gameObject());

  // The robot comes to rest at y = 1 (floor top 0.5 plus half its height) well within these 4 s.
  // The remaining steps would show up as extra events if a resting contact were reported again.
  steps(200);
  EXPECT_EQ(robotLog->events, (Events{"CollisionEnter Floor/Ground"}));
  EXPECT_EQ(floorLog->events, (Events{"CollisionEnter Robot/Untagged"}));
  // Stops the test here if no contact point was recorded, before element 0 is read.
  ASSERT_FALSE(robotLog->lastContacts.empty());
  // Normals point from the other side towards the one that hears of it.
  EXPECT_NEAR(robotLog->lastContacts[0].normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(floorLog->lastContacts[0].normal.y, -1.0f, 1e-4f);
  EXPECT_NEAR(robotLog->lastContacts[0].point.y, 0.5f, 0.05f);
  EXPECT_EQ(floorLog->lastOtherBody, robot);
  EXPECT_EQ(robotLog->lastOtherBody, nullptr);

  // After 10 steps at this speed the robot is about 1.4 units up, clear of the floor. The whole
  // flight takes about 1.6 s, or 82 steps, so the 150 steps below include the landing.
  robot->setVelocity({0, 8});  // a jump
  steps(10);
  EXPECT_EQ(robotLog->count("CollisionExit"), 1);
  steps(150);
  EXPECT_EQ(robotLog->count("CollisionEnter"), 2);
  EXPECT_EQ(floorLog->count("CollisionEnter"), 2);
}

TEST_F(ContactTest, AColliderOfManyShapesReportsOneContact) {
  GameObject* ground = object("Ground", {0, 0}, layers::Ground);
  auto* tiles = ground->addComponent<engine::TileGroundCollider2D>();
  tiles->setRows({"##.##"});  // two runs, a gap between them
  ASSERT_EQ(tiles->boxes().size(), 2u);
  // The plank reaches from x = 0.5 to 4.5, across the gap, and so touches two boxes of the same
  // collider. Contacts are counted per pair of colliders, not per pair of shapes, which is why one
  // Enter is expected.
  Rigidbody2D* plank = box("Plank", {2.5f, 1.0f}, {4, 0.5f}, RigidbodyType2D::Dynamic, layers::Player);
  ContactLog* log = logOn(&plank->gameObject());
  steps(100);
  EXPECT_EQ(log->events, (Events{"CollisionEnter Ground/Untagged"}));
  // Half the plank's thickness is 0.25, so this height means that it lies flat on a ground whose
  // top is at y = 0.
  EXPECT_NEAR(plank->transform().position().y, 0.25f, 0.03f);  // resting on both runs
}

TEST_F(ContactTest, KinematicBodiesMeetTriggersThatHaveNoDynamicBody) {
  // With no gravity the set velocities alone move the bodies: 100 steps at 3 units a second take
  // both from x = -3 to 3. The pairs are 5 units apart in y and cannot meet each other.
  engine::Physics2D::setGravity({0, 0});
  // A kinematic trigger (a thrown weapon moved by velocity) through a static
  // solid wall, and a kinematic solid platform through a static trigger.
  Rigidbody2D* blade = box("Blade", {-3, 0}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
  // One trigger in the pair is enough, and it may be on the moving side: the stone is solid and
  // still gets trigger events.
  blade->gameObject().getComponent<engine::BoxCollider2D>()->setIsTrigger(true);
  auto* stone = wall("Stone", {0, 0}, {1, 1});
  Rigidbody2D* lift = box("Lift", {-3, 5}, {1, 0.5f}, RigidbodyType2D::Kinematic);
  auto* sensor = wall("Sensor", {0, 5}, {1, 1}, true);
  ContactLog* bladeLog = logOn(&blade->gameObject());
  ContactLog* stoneLog = logOn(&stone->gameObject());
  ContactLog* sensorLog = logOn(&sensor->gameObject());
  blade->setVelocity({3, 0});
  lift->setVelocity({3, 0});
  steps(100);  // both pass right through
  EXPECT_EQ(bladeLog->events, (Events{"TriggerEnter Stone/Untagged", "TriggerExit Stone/Untagged"}));
  EXPECT_EQ(stoneLog->events, (Events{"TriggerEnter Blade/Untagged", "TriggerExit Blade/Untagged"}));
  EXPECT_EQ(sensorLog->events, (Events{"TriggerEnter Lift/Untagged", "TriggerExit Lift/Untagged"}));
}

TEST_F(ContactTest, NothingIsReportedWithoutARigidBodyOnEitherSide) {
  auto* a = wall("A", {0, 0}, {1, 1}, true);
  auto* b = wall("B", {0.2f, 0}, {1, 1});
  ContactLog* la = logOn(&a->gameObject());
  ContactLog* lb = logOn(&b->gameObject());
  steps(5);
  // The two already overlap at the start (centres 0.2 apart, each 1 wide). Moving one by its
  // transform keeps them overlapping and must not bring out an event either.
  b->transform().setPosition({0.4f, 0, 0});
  steps(5);
  EXPECT_TRUE(la->events.empty());
  EXPECT_TRUE(lb->events.empty());
}

TEST_F(ContactTest, TheCollisionMatrixDecidesWhoTouchesWhom) {
  struct Case {
    // Layer of the body that falls, and layer of the wall under it.
    int falling, ground;
    bool lands;
  };
  const Case cases[] = {
      {layers::Player, layers::Ground, true},       {layers::Player, layers::PlaneSwitch, true},
      {layers::Enemy, layers::Wall, true},          {layers::PlayerAttack, layers::Hazard, true},
      {layers::Hazard, layers::Ground, true},       {layers::Default, layers::Pickup, true},
      {layers::Player, layers::PlayerAttack, false}, {layers::Enemy, layers::Enemy, false},
      {layers::Enemy, layers::EnemyBullet, false},  {layers::Pickup, layers::Ground, false},
      {layers::EnemyBullet, layers::Pickup, false}, {layers::UI, layers::Default, false},
  };
  for (const Case& c : cases) {
    // Each case needs its own world, or the walls and bodies of earlier cases would be in the way.
    freshWorld();
    wall("Ground", {0, 0}, {4, 1}, false, c.ground);
    Rigidbody2D* body = box("Body", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic, c.falling);
    steps(100);
    // A body that lands rests at y = 1; one that passes through has fallen nearly 20 units after
    // 100 steps. Any limit between the two tells them apart.
    const bool landed = body->transform().position().y > 0.5f;
    EXPECT_EQ(landed, c.lands) << "layer " << c.falling << " on layer " << c.ground;
    // Checks the matrix itself as well, so that a wrong entry can be told from physics that does
    // not follow the matrix.
    EXPECT_EQ(engine::PhysicsLayers::collides(c.falling, c.ground), c.lands);
  }
}

TEST_F(ContactTest, ChangingTheMatrixOrALayerAppliesToBodiesAlreadyTouching) {
  auto* floor = wall("Floor", {0, 0}, {4, 1}, false, layers::Ground);
  // Starts 0.1 above its resting height of 1, so it is lying on the floor when the matrix changes.
  Rigidbody2D* body = box("Body", {0, 1.1f}, {1, 1}, RigidbodyType2D::Dynamic, layers::Player);
  steps(50);
  ASSERT_GT(body->transform().position().y, 0.9f);
  // The contact already exists at this point. It has to be dropped for the body to fall, so a
  // filter applied only to new contacts would fail here.
  engine::Physics2D::ignoreLayerCollision(layers::Player, layers::Ground);
  steps(50);
  EXPECT_LT(body->transform().position().y, -1.0f);

  // Passing false as the last argument makes the two layers collide again.
  engine::Physics2D::ignoreLayerCollision(layers::Player, layers::Ground, false);
  body->transform().setPosition({0, 1.1f, 0});
  body->setVelocity({0, 0});
  steps(50);
  ASSERT_GT(body->transform().position().y, 0.9f);
  // This time the floor changes layer and the body is left alone: Player and PlayerAttack do not
  // collide, so the existing contact must end once more.
  floor->gameObject().setLayer(layers::PlayerAttack);  // the robot's own attacks never stop it
  steps(50);
  EXPECT_LT(body->transform().position().y, -1.0f);
}

TEST_F(ContactTest, TheBodysObjectHearsOfContactsOfItsChildColliders) {
  Rigidbody2D* robot = box("Robot", {0, 3}, {0.5f, 0.5f});
  robot->setFreezeRotation(true);  // stands on its round feet
  // The feet reach 0.5 + 0.2 = 0.7 below the robot's centre and its own box only 0.25, so the feet
  // alone touch the floor.
  GameObject* feet = object("Feet", {0, -0.5f}, layers::Default, &robot->transform());
  feet->addComponent<engine::CircleCollider2D>()->setRadius(0.2f);
  auto* floor = wall("Floor", {0, 0}, {4, 1});
  ContactLog* robotLog = logOn(&robot->gameObject());
  ContactLog* feetLog = logOn(feet);
  steps(100);
  EXPECT_EQ(feetLog->events, (Events{"CollisionEnter Floor/Untagged"}));
  // The robot's own collider never touched the floor; it hears of this contact because the feet's
  // collider belongs to its body, and it hears of it once.
  EXPECT_EQ(robotLog->events, (Events{"CollisionEnter Floor/Untagged"}));
  EXPECT_EQ(floor->attachedRigidbody(), nullptr);
  EXPECT_EQ(feet->getComponent<engine::CircleCollider2D>()->attachedRigidbody(), robot);
}

// Only contact receivers hear of contacts, in the order their components
// were added, and the dispatch follows the object's component list as it
// changes: a receiver added by a handler hears the same contact, a
// destroyed one hears nothing after it is gone.
TEST_F(ContactTest, ContactsReachTheReceiversOfTheComponentListAsItIsNow) {
  auto* gold = wall("Gold", {0, 0}, {1, 1}, true);
  Rigidbody2D* robot = box("Robot", {0, 3}, {0.5f, 0.5f});
  GameObject& go = robot->gameObject();
  go.addComponent<engine::SpriteRenderer>();  // no receiver, between the body and the logs
  std::vector<std::string> heard;
  ContactLog* first = logOn(&go);
  ContactLog* added = nullptr;
  first->onTriggerEnter = [&](engine::Collider2D&) {
    heard.push_back("first");
    // Keeps a later enter from adding yet another receiver.
    if (added) return;
    // Adds a component to the object while its receivers are being called. The dispatch must cope
    // with the list growing under it and reach the new entry in the same round.
    added = logOn(&go);
    added->onTriggerEnter = [&](engine::Collider2D&) { heard.push_back("added"); };
  };
  steps(150);
  EXPECT_EQ(heard, (Events{"first", "added"}));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->events, (Events{"TriggerEnter Gold/Untagged", "TriggerExit Gold/Untagged"}));

  // The step after this lets the removal take effect before the second pass. The pointer must not
  // be used from here on.
  engine::Destroy(first);
  steps(1);
  heard.clear();
  robot->transform().setPosition({0, 3, 0});
  robot->setVelocity({0, 0});
  steps(150);
  EXPECT_EQ(heard, (Events{"added"}));
  // One enter from the pass in which it was added and one from this pass.
  EXPECT_EQ(added->count("TriggerEnter"), 2);
  EXPECT_EQ(gold->gameObject().getComponent<ContactLog>(), nullptr) << "the gold has no receiver and needs none";
}
