// What a step sees of changes a collider's or a body's own transform does
// not show by itself: moves of objects above it (their values read or not),
// a new parent, and, for the kinematic sweep, triggers moved, made, put on
// another layer or on a body of another type while a kinematic body is on
// its way to them. The step looks only at what reported a change, so each
// of these must be reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "tests/engine/physics/PhysicsTest.hpp"

using engine::Collider2D;
using engine::GameObject;
using engine::LayerMask;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using physics_test::ContactLog;
using physics_test::PhysicsTest;
namespace layers = engine::layers;

namespace {

class SyncTest : public PhysicsTest {
 protected:
  // The name of the collider a small circle at `at` finds, or "".
  static std::string found(Vector2 at) {
    Collider2D* c = Physics2D::overlapCircle(at, 0.05f, LayerMask{Physics2D::AllLayers.value});
    return c ? c->gameObject().name() : "";
  }
  static Vector2 at(const GameObject& go) {
    engine::Vector3 p = go.transform().position();
    return {p.x, p.y};
  }
};

}  // namespace

TEST_F(SyncTest, ChangesAboveAColliderOrABodyReachTheNextStep) {
  struct Case {
    const char* what;
    // Builds the scene, changes it after a few steps and returns the object
    // whose shape or body must now be where its transform is.
    std::function<GameObject*()> run;
  };
  const Case cases[] = {
      {"a static collider's parent moved",
       [this] {
         GameObject* parent = object("Parent", {0, 0});
         GameObject* shape = object("Shape", {0, 0}, layers::Default, &parent->transform());
         shape->addComponent<engine::BoxCollider2D>()->setSize({0.5f, 0.5f});
         steps(2);
         parent->transform().setPosition({5, 0, 0});
         return shape;
       }},
      {"its grandparent moved twice between steps",
       [this] {
         GameObject* top = object("Top", {0, 0});
         GameObject* mid = object("Mid", {1, 0}, layers::Default, &top->transform());
         GameObject* shape = object("Shape", {0, 1}, layers::Default, &mid->transform());
         shape->addComponent<engine::BoxCollider2D>()->setSize({0.5f, 0.5f});
         steps(2);
         top->transform().setPosition({3, 0, 0});
         top->transform().setPosition({6, 2, 0});
         return shape;
       }},
      {"an object between a falling body and its collider moved",
       [this] {
         // The body's moves each step leave the objects below it stale;
         // the later move of the one between must still be seen.
         Rigidbody2D* body = box("Body", {0, 10}, {0.2f, 0.2f});
         GameObject* arm = object("Arm", {0, 0}, layers::Default, &body->transform());
         GameObject* hand = object("Hand", {0, 0}, layers::Default, &arm->transform());
         hand->addComponent<engine::CircleCollider2D>()->setRadius(0.25f);
         steps(5);
         arm->transform().setLocalPosition({2, 0, 0});
         return hand;
       }},
      {"the collider was given a new parent that then moved",
       [this] {
         GameObject* shape = object("Shape", {0, 0});
         shape->addComponent<engine::BoxCollider2D>()->setSize({0.5f, 0.5f});
         GameObject* holder = object("Holder", {0, 0});
         GameObject* hook = object("Hook", {4, 0}, layers::Default, &holder->transform());
         steps(2);
         shape->transform().setParent(&hook->transform(), false);
         steps(1);
         holder->transform().setPosition({0, 3, 0});
         return shape;
       }},
      {"a kinematic body's parent moved",
       [this] {
         GameObject* carrier = object("Carrier", {0, 0});
         Rigidbody2D* body = box("Body", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
         body->transform().setParent(&carrier->transform());
         steps(2);
         carrier->transform().setPosition({-4, 1, 0});
         return &body->gameObject();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshWorld();
    GameObject* go = c.run();
    steps(1);
    EXPECT_EQ(found(at(*go)), go->name());
    if (Rigidbody2D* rb = go->getComponent<Rigidbody2D>()) {
      EXPECT_NEAR(rb->position().x, at(*go).x, 1e-4f);
      EXPECT_NEAR(rb->position().y, at(*go).y, 1e-4f);
    }
  }
}

// A kinematic body moving by velocity across the place of a trigger, or a
// kinematic trigger across a solid shape: the sweep reports the meeting
// whatever happened to the other side since the body set off.
TEST_F(SyncTest, TheKinematicSweepMeetsShapesAsTheyAreNow) {
  struct Case {
    const char* what;
    bool moverIsTrigger;
    float speed;
    // Makes the other side (or the way to make it), changed at step 10.
    std::function<GameObject*()> make;
    std::function<void(GameObject*)> change;
  };
  const auto staticTrigger = [this](Vector2 at, int layer) {
    return [this, at, layer] { return &wall("Target", at, {1, 1}, true, layer)->gameObject(); };
  };
  const auto nothing = [](GameObject*) {};
  const Case cases[] = {
      {"a static trigger in the way", false, 3, staticTrigger({2, 0}, layers::Hazard), nothing},
      {"a static trigger moved into the way", false, 3, staticTrigger({0, 8}, layers::Hazard),
       [](GameObject* go) { go->transform().setPosition({2, 0, 0}); }},
      {"a trigger put on a layer the body meets", false, 3, staticTrigger({2, 0}, layers::Pickup),
       [](GameObject* go) { go->setLayer(layers::Hazard); }},
      {"a trigger on a body made static", false, 3,
       [this] {
         Rigidbody2D* rb = box("Target", {2, 0}, {1, 1}, RigidbodyType2D::Dynamic, layers::Hazard);
         rb->gameObject().getComponent<engine::BoxCollider2D>()->setIsTrigger(true);
         return &rb->gameObject();
       },
       [](GameObject* go) { go->getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static); }},
      {"a trigger on a static body moved into the way", false, 3,
       [this] {
         Rigidbody2D* rb = box("Target", {0, 8}, {1, 1}, RigidbodyType2D::Static, layers::Hazard);
         rb->gameObject().getComponent<engine::BoxCollider2D>()->setIsTrigger(true);
         return &rb->gameObject();
       },
       [](GameObject* go) { go->transform().setPosition({2, 0, 0}); }},
      {"a trigger whose parent moved into the way", false, 3,
       [this] {
         GameObject* parent = object("Parent", {0, 8});
         GameObject* go = object("Target", {0, 0}, layers::Hazard, &parent->transform());
         auto* box = go->addComponent<engine::BoxCollider2D>();
         box->setSize({1, 1});
         box->setIsTrigger(true);
         return go;
       },
       [](GameObject* go) { go->transform().parent()->setPosition({2, 0, 0}); }},
      {"a solid wall that turned into a trigger", false, 3, [this] {
         return &wall("Target", {2, 0}, {1, 1}, false, layers::Hazard)->gameObject();
       },
       [](GameObject* go) { go->getComponent<engine::BoxCollider2D>()->setIsTrigger(true); }},
      {"a kinematic solid standing in a trigger's way", true, 3,
       [this] { return &box("Target", {2, 0}, {1, 1}, RigidbodyType2D::Kinematic, layers::PlaneMove)->gameObject(); },
       nothing},
      {"a solid wall far along a fast trigger's way", true, 30, [this] {
         return &wall("Target", {90, 0}, {1, 1}, false, layers::Ground)->gameObject();
       },
       nothing},
      {"a solid wall wider than the level", true, 3, [this] {
         return &wall("Target", {0, 0}, {2000, 1}, false, layers::Ground)->gameObject();
       },
       nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshWorld();
    Physics2D::setGravity({0, 0});
    Rigidbody2D* mover = box("Mover", {-6, 0}, {1, 0.5f}, RigidbodyType2D::Kinematic,
                             c.moverIsTrigger ? layers::PlayerAttack : layers::PlaneMove);
    mover->gameObject().getComponent<engine::BoxCollider2D>()->setIsTrigger(c.moverIsTrigger);
    mover->setVelocity({c.speed, 0});
    GameObject* target = c.make();
    ContactLog* heard = logOn(target);
    steps(10);
    c.change(target);
    steps(190);
    EXPECT_EQ(heard->count("TriggerEnter Mover"), 1);
  }
}

// The other way round: nothing is met that is out of the way, on a layer
// the body ignores, or gone before the body came.
TEST_F(SyncTest, TheKinematicSweepMeetsNothingElse) {
  struct Case {
    const char* what;
    std::function<void(GameObject*)> change;
  };
  const Case cases[] = {
      {"moved out of the way", [](GameObject* go) { go->transform().setPosition({2, 8, 0}); }},
      {"put on a layer the body ignores", [](GameObject* go) { go->setLayer(layers::Pickup); }},
      {"made solid", [](GameObject* go) { go->getComponent<engine::BoxCollider2D>()->setIsTrigger(false); }},
      {"disabled", [](GameObject* go) { go->getComponent<engine::BoxCollider2D>()->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshWorld();
    Physics2D::setGravity({0, 0});
    Rigidbody2D* mover = box("Mover", {-6, 0}, {1, 0.5f}, RigidbodyType2D::Kinematic, layers::PlaneMove);
    mover->setVelocity({3, 0});
    GameObject* target = &wall("Target", {2, 0}, {1, 1}, true, layers::Hazard)->gameObject();
    ContactLog* heard = logOn(target);
    steps(10);
    c.change(target);
    steps(190);
    EXPECT_EQ(heard->count("TriggerEnter"), 0);
  }
}
