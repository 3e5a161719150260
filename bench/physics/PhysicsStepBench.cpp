// One physics step of a level-sized world, through our module and through
// raw Box2D with the same bodies, in the same run:
//   one ground of 200 merged tiles, 60 dynamic walkers (half robots, half
//   enemies) that steer every step and jump now and then, 20 kinematic
//   platforms moving by velocity, 40 pickup triggers on the walkers' path.
// After the benchmarks the ratio module / raw is printed.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/CoreTypes.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/TileGroundCollider2D.hpp"

namespace {

constexpr int kTiles = 200, kDynamic = 60, kKinematic = 20, kTriggers = 40;
// 50 steps make one simulated second, so a walker jumps once a second.
constexpr float kDt = 0.02f;

// The spacings spread each kind over the 200 units of ground: the last walker starts at 2 + 59 *
// 3.2 = 190.8, the last platform at 184.5, the last trigger at 190.2.
float walkerX(int i) { return 2.0f + static_cast<float>(i) * 3.2f; }
float platformX(int i) { return 4.0f + static_cast<float>(i) * 9.5f; }
float triggerX(int i) { return 3.0f + static_cast<float>(i) * 4.8f; }

// The script both worlds follow: walkers turn every 80 steps and jump every
// 50 (staggered); platforms turn every 100 steps.
struct Script {
  // Each level has its own count and raises it at the end of its step(), so both worlds see the
  // same commands at the same step.
  int step = 0;
  // Integer division gives the number of the 80-step stretch, and its parity the direction. Walker
  // 0 goes right for steps 0 to 79 and left from 80; walker 1, 7 steps ahead, turns at step 73.
  float dir(int i) const { return ((step + i * 7) / 80) % 2 ? -1.7f : 1.7f; }
  // Walker 0 jumps at step 0, walker 1 at step 47, since 47 + 3 = 50.
  bool jumps(int i) const { return (step + i * 3) % 50 == 0; }
  float platform(int i) const { return ((step + i * 11) / 100) % 2 ? -1.5f : 1.5f; }
};

// --- through the module ---------------------------------------------------------

struct ModuleLevel {
  // Plain pointers into the current World, which holds the objects; they are of no use after the
  // next World::reset().
  std::vector<engine::Rigidbody2D*> walkers, platforms;
  Script script;

  // The World is shared by the whole process and the benchmark function can be entered several
  // times, so each level starts by emptying it.
  ModuleLevel() {
    engine::World::reset();
    engine::Log::setEchoToStderr(false);
    engine::World& w = engine::World::current();
    engine::GameObject* ground = w.createGameObject("Ground");
    ground->setLayer(engine::layers::Ground);
    ground->transform().setPosition({0, 0, 0});
    ground->addComponent<engine::TileGroundCollider2D>()->setRows({std::string(kTiles, '#')});
    for (int i = 0; i < kDynamic; ++i) {
      engine::GameObject* go = w.createGameObject(i % 2 ? "Enemy1" : "Robot");
      go->setLayer(i % 2 ? engine::layers::Enemy : engine::layers::Player);
      // The box's lower edge is at the object's position, half a unit above the ground, so walkers
      // begin with a fall.
      go->transform().setPosition({walkerX(i), 0.5f, 0});
      auto* rb = go->addComponent<engine::Rigidbody2D>();
      rb->setFreezeRotation(true);
      auto* box = go->addComponent<engine::BoxCollider2D>();
      box->setSize({0.8f, 0.8f});
      box->setOffset({0, 0.4f});
      walkers.push_back(rb);
    }
    for (int i = 0; i < kKinematic; ++i) {
      engine::GameObject* go = w.createGameObject("PlaneMove");
      go->setLayer(engine::layers::PlaneMove);
      go->transform().setPosition({platformX(i), 4.0f + static_cast<float>(i % 3) * 0.5f, 0});
      auto* rb = go->addComponent<engine::Rigidbody2D>();
      rb->setBodyType(engine::RigidbodyType2D::Kinematic);
      go->addComponent<engine::BoxCollider2D>()->setSize({3, 0.4f});
      platforms.push_back(rb);
    }
    for (int i = 0; i < kTriggers; ++i) {
      engine::GameObject* go = w.createGameObject("Gold");
      go->setTag("Gold");
      go->setLayer(engine::layers::Pickup);
      go->transform().setPosition({triggerX(i), 0.9f, 0});
      auto* c = go->addComponent<engine::CircleCollider2D>();
      c->setRadius(0.3f);
      c->setIsTrigger(true);
    }
  }

  void step() {
    for (size_t i = 0; i < walkers.size(); ++i) {
      engine::Rigidbody2D* rb = walkers[i];
      // Falling is capped at 5 units a second: -7 becomes -5, and a jump replaces either with 8.
      // The sideways speed is overwritten every step, so friction cannot slow a walker for long.
      float vy = std::max(rb->velocity().y, -5.0f);
      if (script.jumps(static_cast<int>(i))) vy = 8.0f;
      rb->setVelocity({script.dir(static_cast<int>(i)), vy});
    }
    for (size_t i = 0; i < platforms.size(); ++i) platforms[i]->setVelocity({script.platform(static_cast<int>(i)), 0});
    engine::PhysicsWorld::current().step(kDt);
    ++script.step;
  }
};

// --- raw Box2D ------------------------------------------------------------------

struct Recorder : b2ContactListener {
  // Stores each contact's start and end, so the raw run also pays for listening to events.
  std::vector<std::pair<b2Fixture*, b2Fixture*>> begun, ended;
  void BeginContact(b2Contact* c) override { begun.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
  void EndContact(b2Contact* c) override { ended.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
};

// Mirrors ModuleLevel in positions, sizes and script. A change to one has to be made in the other,
// or the ratio compares different work.
struct RawLevel {
  b2World world{b2Vec2(0, -9.81f)};
  Recorder recorder;
  std::vector<b2Body*> walkers, platforms;
  Script script;
  // One bit per kind, so that kinds can be joined with | into a mask.
  enum : uint16 { Ground = 1, PlaneMove = 2, Player = 4, Enemy = 8, Pickup = 16 };

  // Box2D lets two fixtures meet only when each one's mask holds the other's category, so a pair
  // has to be named on both sides.
  static b2Filter filter(uint16 category, uint16 mask) {
    b2Filter f;
    f.categoryBits = category;
    f.maskBits = mask;
    return f;
  }

  RawLevel() {
    world.SetContactListener(&recorder);
    b2BodyDef gd;
    b2Body* ground = world.CreateBody(&gd);
    b2PolygonShape g;
    // SetAsBox() takes half sizes and a centre: 100 by 0.5 around (100, -0.5) covers x from 0 to
    // 200 with its top at y = 0. One box stands for all the tiles, so there are no inner edges.
    g.SetAsBox(kTiles * 0.5f, 0.5f, {kTiles * 0.5f, -0.5f}, 0);
    b2FixtureDef gf;
    gf.shape = &g;
    gf.friction = 0.4f;
    gf.filter = filter(Ground, Player | Enemy);
    ground->CreateFixture(&gf);
    for (int i = 0; i < kDynamic; ++i) {
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position.Set(walkerX(i), 0.5f);
      d.fixedRotation = true;
      d.angularDamping = 0.05f;
      b2Body* b = world.CreateBody(&d);
      b2PolygonShape s;
      // Half sizes again: 0.4 around a centre 0.4 up is the module's 0.8 box with its offset of
      // 0.4.
      s.SetAsBox(0.4f, 0.4f, {0, 0.4f}, 0);
      b2FixtureDef f;
      f.shape = &s;
      f.density = 1;
      f.friction = 0.4f;
      // Pickup is in the Player mask only, so enemies pass through pickups. Neither mask names its
      // own category: robots do not touch robots, nor enemies enemies.
      f.filter = i % 2 ? filter(Enemy, Ground | PlaneMove | Player) : filter(Player, Ground | PlaneMove | Enemy | Pickup);
      b->CreateFixture(&f);
      walkers.push_back(b);
    }
    for (int i = 0; i < kKinematic; ++i) {
      b2BodyDef d;
      d.type = b2_kinematicBody;
      d.position.Set(platformX(i), 4.0f + static_cast<float>(i % 3) * 0.5f);
      b2Body* b = world.CreateBody(&d);
      b2PolygonShape s;
      s.SetAsBox(1.5f, 0.2f);
      b2FixtureDef f;
      f.shape = &s;
      f.friction = 0.4f;
      f.filter = filter(PlaneMove, Player | Enemy);
      b->CreateFixture(&f);
      platforms.push_back(b);
    }
    for (int i = 0; i < kTriggers; ++i) {
      // A body definition is static by default. The sensor below reports overlaps without pushing
      // the walkers.
      b2BodyDef d;
      d.position.Set(triggerX(i), 0.9f);
      b2Body* b = world.CreateBody(&d);
      b2CircleShape s;
      s.m_radius = 0.3f;
      b2FixtureDef f;
      f.shape = &s;
      f.isSensor = true;
      f.filter = filter(Pickup, Player);
      b->CreateFixture(&f);
    }
  }

  void step() {
    for (size_t i = 0; i < walkers.size(); ++i) {
      b2Body* b = walkers[i];
      float vy = std::max(b->GetLinearVelocity().y, -5.0f);
      if (script.jumps(static_cast<int>(i))) vy = 8.0f;
      b->SetLinearVelocity({script.dir(static_cast<int>(i)), vy});
      // A sleeping body would drop out of the solver and make the step cheaper than the load
      // intended.
      b->SetAwake(true);
    }
    for (size_t i = 0; i < platforms.size(); ++i) platforms[i]->SetLinearVelocity({script.platform(static_cast<int>(i)), 0});
    // The iteration counts come from PhysicsWorld, so the raw solver follows the module's
    // constants.
    world.Step(kDt, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
    // Without clearing, the lists would grow over the whole run; clear() keeps their memory for
    // the next step.
    recorder.begun.clear();
    recorder.ended.clear();
    ++script.step;
  }
};

void BM_ModuleStep(benchmark::State& state) {
  ModuleLevel level;
  for (int i = 0; i < 100; ++i) level.step();  // past the first landings
  for (auto _ : state) level.step();
  state.counters["colliders"] = static_cast<double>(engine::PhysicsWorld::current().colliders().size());
}

void BM_RawBox2DStep(benchmark::State& state) {
  RawLevel level;
  // The same warm-up as the module's, so timing starts at the same point of the script.
  for (int i = 0; i < 100; ++i) level.step();
  for (auto _ : state) level.step();
  // Each raw body carries one fixture, so bodies can be counted as colliders: 1 + 60 + 20 + 40 =
  // 121.
  state.counters["colliders"] = static_cast<double>(level.world.GetBodyCount());
}

// MinTime(1.0) becomes part of the benchmark's name, "/min_time:1.000", which main() looks up;
// change both together.
BENCHMARK(BM_RawBox2DStep)->MinTime(1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModuleStep)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

// Keeps the per-step times so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> perStep;
  // The base class still prints its table. Only plain iteration runs are kept, not aggregates such
  // as means, and a repeated name keeps its last time. The time is in the benchmark's own unit,
  // here microseconds.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        perStep[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
};

}  // namespace

int main(int argc, char** argv) {
  engine::Log::setEchoToStderr(false);
  // The types are registered before the benchmarks run, as their levels add components of these
  // types.
  engine::registerCoreTypes(engine::TypeRegistry::global());
  engine::registerPhysicsTypes(engine::TypeRegistry::global());
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto raw = reporter.perStep.find("BM_RawBox2DStep/min_time:1.000");
  auto ours = reporter.perStep.find("BM_ModuleStep/min_time:1.000");
  // A filter on the command line can leave one of the two out; then the times that exist are
  // listed instead. With raw at 200 us and the module at 250 us the ratio is 1.25x.
  if (raw != reporter.perStep.end() && ours != reporter.perStep.end() && raw->second > 0) {
    std::printf("physics step: module %.1f us, raw Box2D %.1f us, ratio %.2fx\n", ours->second, raw->second,
                ours->second / raw->second);
  } else {
    for (const auto& [name, t] : reporter.perStep) std::printf("%s: %.1f\n", name.c_str(), t);
  }
  benchmark::Shutdown();
  // Tear the level down while the engine's statics still live: a world that
  // still holds objects must not be left to the exit-time destructors.
  engine::World::reset();
  return 0;
}
