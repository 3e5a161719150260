// The same inputs give the same world, bit for bit: recorded replays of a
// level depend on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/TileGroundCollider2D.hpp"
#include "tests/engine/physics/PhysicsTest.hpp"

using engine::GameObject;
using engine::Random;
using engine::Ref;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using physics_test::ContactLog;
using physics_test::PhysicsTest;
namespace layers = engine::layers;

namespace {

// Pushes its body about in its physics step, the way the walkers steer.
class Walker : public engine::Component {
  GRENDIVAR_COMPONENT(Walker)
 public:
  float dir = 1;
  int steps = 0;
  void FixedUpdate() override {
    auto* rb = getComponent<Rigidbody2D>();
    if (++steps % 40 == 0) dir = -dir;
    rb->setVelocity({dir * 1.7f, std::max(rb->velocity().y, -5.0f)});
    if (steps % 25 == 0) rb->addForce({0, 260});
  }
};
GRENDIVAR_DEFINE_COMPONENT(Walker, engine::Component)

class DeterminismTest : public PhysicsTest {
 protected:
  // A small level: tile ground with steps and a gap, moving platforms,
  // walkers, falling crates, pickups that vanish and crates that are spawned
  // while it runs. Returns a hash of every body's state after `frames` frames.
  uint64_t run(int frames, bool nudge = false) {
    freshWorld();
    Random::InitState(2024);
    std::vector<Ref<Rigidbody2D>> bodies;
    GameObject* ground = object("Ground", {-20, 0}, layers::Ground);
    ground->addComponent<engine::TileGroundCollider2D>()->setRows({
        "#.....................................##",
        "#......######.............###.........##",
        "##############.......##################",
        "#######################################",
    });
    for (int i = 0; i < 2; ++i) {
      Rigidbody2D* lift = box("Lift", {-6.0f + 12.0f * i, 3}, {3, 0.4f}, RigidbodyType2D::Kinematic, layers::PlaneMove);
      lift->setVelocity({i ? -1.0f : 1.0f, 0.5f});
      bodies.emplace_back(lift);
    }
    for (int i = 0; i < 24; ++i) {
      Vector2 at{Random::Range(-18.0f, 18.0f), Random::Range(2.0f, 12.0f)};
      Rigidbody2D* rb = box("Crate", at, {Random::Range(0.3f, 1.2f), Random::Range(0.3f, 1.2f)},
                            RigidbodyType2D::Dynamic, i % 3 ? layers::Enemy : layers::Player);
      if (i % 4 == 0) rb->gameObject().addComponent<engine::CircleCollider2D>()->setRadius(0.4f);
      if (i % 5 == 0) rb->gameObject().addComponent<Walker>();
      bodies.emplace_back(rb);
    }
    for (int i = 0; i < 8; ++i) {
      auto* coin = wall("Gold", {-16.0f + 4.0f * i, 1.5f}, {0.6f, 0.6f}, true, layers::Pickup);
      logOn(&coin->gameObject())->onTriggerEnter = [coin](engine::Collider2D&) {
        coin->gameObject().setActive(false);
        engine::Destroy(&coin->gameObject());
      };
    }
    for (int f = 0; f < frames; ++f) {
      if (f == 90) {
        Rigidbody2D* late = box("Late", {0, 14}, {0.5f, 0.5f});
        late->setAngularVelocity(nudge ? 90.0001f : 90.0f);
        bodies.emplace_back(late);
      }
      if (f % 120 == 60)
        for (size_t i = 0; i < 2; ++i) bodies[i]->setVelocity(-bodies[i]->velocity());
      step(1, 1.0f / 60.0f);  // uneven: some frames take no physics step, some two
    }
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float v) {
      uint32_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xffu)) * 1099511628211ull;
    };
    for (const Ref<Rigidbody2D>& r : bodies) {
      if (!r) {
        mix(-1.0f);
        continue;
      }
      mix(r->position().x);
      mix(r->position().y);
      mix(r->rotation());
      mix(r->velocity().x);
      mix(r->velocity().y);
      mix(r->angularVelocity());
      mix(r->transform().position().x);
      mix(r->transform().position().y);
    }
    return h;
  }
};

}  // namespace

TEST_F(DeterminismTest, TheSameScriptedSceneHashesTheSameTwice) {
  const uint64_t first = run(600);
  const uint64_t second = run(600);
  EXPECT_EQ(first, second);
  // The hash does see the state: a nudge of one part in a million shows.
  EXPECT_NE(run(600, true), first);
  // And it is not a constant: the scene moves.
  EXPECT_NE(run(300), first);
}
