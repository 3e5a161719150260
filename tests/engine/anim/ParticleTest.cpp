// Particle systems: emission, motion, playback, fast-forward, child systems
// and the notification that an effect is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleStoppedReceiver.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "tests/support/EngineTest.hpp"

using engine::GameObject;
using engine::ParticleBurst;
using engine::ParticleSystem;
using engine::Vector2;
using engine::Vector3;

namespace {

// Counts the stopped notifications of its object, and what was left then.
class StopListener : public engine::Component, public engine::ParticleStoppedReceiver {
  GRENDIVAR_COMPONENT(StopListener)
 public:
  // Counts since the last reset. Tests that play an effect more than once either expect the
  // running total or set this back to 0 first.
  int stopped = 0;
  // -1 until a notification arrives, and also when the object has no particle system, so a 0 here
  // proves that the list really was empty at that moment.
  int particlesLeft = -1;
  int atFrame = -1;
  std::function<void()> onStopped;
  void OnParticleSystemStopped() override {
    ++stopped;
    ParticleSystem* ps = getComponent<ParticleSystem>();
    particlesLeft = ps ? ps->particleCount() : -1;
    atFrame = engine::World::current().time().frameCount;
    if (onStopped) onStopped();
  }
};
GRENDIVAR_DEFINE_COMPONENT(StopListener, engine::Component)

class ParticleTest : public testing_support::EngineTest {
 protected:
  // A one-shot burst: `count` particles at once that live `life` seconds.
  ParticleSystem* burst(const std::string& name, int count, float life, engine::Transform* parent = nullptr) {
    GameObject* go = world().createGameObject(name, parent);
    // Kept inactive while the fields are set, because activating the object starts the play. On an
    // active object the system could start with default settings and without its listener.
    go->setActive(false);
    auto* ps = go->addComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    // Least and most are the same number, so the burst is exactly `count` particles and not a
    // random amount. The same goes for the equal ends of the lifetime and speed ranges below.
    ps->bursts = {ParticleBurst{0, count, count, 1, 0.01f}};
    ps->startLifetime = {life, life};
    ps->startSpeed = {2, 2};
    go->addComponent<StopListener>();
    go->setActive(true);  // plays on awake
    return ps;
  }
  static StopListener* listener(ParticleSystem* ps) { return ps->getComponent<StopListener>(); }
};

}  // namespace

TEST_F(ParticleTest, ABurstReportsItsEndOnceAfterItsLastParticle) {
  ParticleSystem* ps = burst("SmokeExplode", 12, 1.0f);
  // Added after the effect has started, so the notification has to reach components that were not
  // there when the play began.
  StopListener* second = ps->gameObject().addComponent<StopListener>();
  step(1);
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_TRUE(ps->isPlaying());
  int lastAlive = -1;
  for (int i = 0; i < 120 && listener(ps)->stopped == 0; ++i) {
    // Taken before the step, so it ends up as the last frame in which a particle was still
    // counted. The notification is then expected exactly one frame later.
    if (ps->particleCount() > 0) lastAlive = world().time().frameCount;
    step(1);
  }
  EXPECT_EQ(listener(ps)->stopped, 1);
  EXPECT_EQ(second->stopped, 1);  // every component of the object hears it
  EXPECT_EQ(listener(ps)->particlesLeft, 0);
  // The frame after the last particle was seen alive, at about one second.
  EXPECT_EQ(listener(ps)->atFrame, lastAlive + 1);
  // The effect starts at frame 0 and lives one second, so it ends near frame 60. Two frames either
  // way are allowed for emission and rounding.
  EXPECT_NEAR(listener(ps)->atFrame / 60.0f, 1.0f, 2.0f / 60.0f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
  // Two more seconds: an ended effect must not report again.
  step(120);
  EXPECT_EQ(listener(ps)->stopped, 1);
}

TEST_F(ParticleTest, AParentWaitsForItsChildSystemsBeforeReportingItsEnd) {
  ParticleSystem* root = burst("EnemyDieGearParticle", 5, 0.2f);
  ParticleSystem* child = burst("Gears", 3, 1.0f, &root->transform());
  // The root already started by itself in burst(), before the child existed, so it is played again
  // now that the hierarchy is complete.
  root->play();  // with its children
  int rootAt = -1, childAt = -1;
  for (int i = 0; i < 120; ++i) {
    step(1);
    // The step index is stored only the first time, so later iterations do not overwrite the
    // moment of the notification.
    if (rootAt < 0 && listener(root)->stopped) rootAt = i;
    if (childAt < 0 && listener(child)->stopped) childAt = i;
  }
  EXPECT_EQ(listener(root)->stopped, 1);
  EXPECT_EQ(listener(child)->stopped, 1);
  // The root's own particles are gone by about step 12 (0.2 s), the child's by about step 60 (1
  // s). A value above 50 can only come from waiting for the child.
  EXPECT_GT(rootAt, 50);  // not at 0.2 s, when its own particles died
  // Equal is allowed, since both may report within the same step.
  EXPECT_GE(rootAt, childAt);
}

TEST_F(ParticleTest, StopEndsTheEmissionAndTheEffectPlaysOut) {
  GameObject* go = world().createGameObject("Trail");
  auto* ps = go->addComponent<ParticleSystem>();
  ps->rateOverTime = 50;
  ps->startLifetime = {0.5f, 0.5f};
  auto* l = go->addComponent<StopListener>();
  step(120);  // looping: goes on
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_EQ(l->stopped, 0);
  // At a steady rate the number alive is rate times lifetime: 50 per second for 0.5 s gives 25.
  // After two seconds births and deaths have long been in balance.
  EXPECT_NEAR(ps->particleCount(), 25, 2);
  ps->stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // until the last particle is gone
  // 20 frames are 0.33 s, less than the 0.5 s lifetime, so the youngest particles are still
  // flying. The next 20 bring it to 0.67 s, past the end of the last one.
  step(20);
  EXPECT_GT(ps->particleCount(), 0);
  step(20);
  EXPECT_EQ(l->stopped, 1);

  ps->play();
  step(10);
  ps->stop(true, true);  // and clear
  EXPECT_EQ(ps->particleCount(), 0);
  // The count is read after one more step, so the test holds whether the notification comes from
  // the stop itself or from the next update.
  step(1);
  EXPECT_EQ(l->stopped, 2);
}

TEST_F(ParticleTest, SimulateFastForwardsInFixedStepsAndLeavesTheSystemPaused) {
  auto make = [this](const std::string& name) {
    GameObject* go = world().createGameObject(name);
    go->setActive(false);
    auto* ps = go->addComponent<ParticleSystem>();
    // Activation must not start this system: one copy is driven by simulate(), the other by
    // play(), and each has to begin at time 0.
    ps->playOnAwake = false;
    ps->rateOverTime = 20;
    ps->startLifetime = {10, 10};
    ps->startSpeed = {1, 3};
    ps->gravity = {0, -2};
    go->setActive(true);
    return ps;
  };
  engine::Random::InitState(99);
  ParticleSystem* a = make("A");
  a->simulate(1.0f);
  EXPECT_TRUE(a->isPaused());
  // 20 per second for one second gives 20, and with a lifetime of 10 s none has died yet.
  EXPECT_EQ(a->particleCount(), 20);
  EXPECT_NEAR(a->time(), 1.0f, 1e-4f);
  step(30);
  EXPECT_EQ(a->particleCount(), 20);  // paused: nothing moves
  // A copy by value, so the comparison below needs nothing from the first system once the world is
  // replaced.
  std::vector<engine::Particle> fastForwarded = a->particles();

  // The same second played frame by frame at the fixed step gives the same particles.
  freshWorld();
  // The start speeds are drawn from a range, so the generator has to begin at the same point again
  // for both runs to draw the same values.
  engine::Random::InitState(99);
  ParticleSystem* b = make("B");
  b->play();
  // 50 steps of 0.02 s make the same 1.0 s. Another step length would integrate gravity
  // differently and move the particles apart.
  step(50, 0.02f);
  ASSERT_EQ(b->particleCount(), 20);
  for (size_t i = 0; i < 20; ++i) {
    EXPECT_NEAR(b->particles()[i].position.x, fastForwarded[i].position.x, 1e-4f);
    EXPECT_NEAR(b->particles()[i].position.y, fastForwarded[i].position.y, 1e-4f);
  }

  // Play carries on from where the fast-forward left it, without restarting.
  a = nullptr;
  // Simulating adds to the time already played: 1.0 s plus 0.5 s is 1.5 s, and the step of 0.02 s
  // after play() makes 1.52 s.
  b->simulate(0.5f);
  EXPECT_NEAR(b->time(), 1.5f, 1e-4f);
  b->play();
  EXPECT_TRUE(b->isPlaying());
  step(1, 0.02f);
  EXPECT_NEAR(b->time(), 1.52f, 1e-4f);
  // 20 per second for 1.52 s is 30.4, so 30 whole particles have been emitted.
  EXPECT_EQ(b->particleCount(), 30);
}

TEST_F(ParticleTest, SimulateReachesTheChildrenAndCanRunAWholeEffect) {
  ParticleSystem* root = burst("spark2DRobotPartDrop", 4, 0.3f);
  ParticleSystem* child = burst("Glow", 2, 0.6f, &root->transform());
  // Both systems started on awake. They are cleared, given a step to deliver any notification, and
  // their counters zeroed, so that only the play below is counted.
  root->stop(true, true);
  step(1);
  listener(root)->stopped = listener(child)->stopped = 0;
  root->simulate(0);  // the way the board starts the spark: a fast-forward of 0, then play
  root->play();
  step(1);
  EXPECT_EQ(root->particleCount(), 4);
  EXPECT_EQ(child->particleCount(), 2);
  // Five seconds outlast both lifetimes (0.3 s and 0.6 s). The notifications must come out of
  // simulate() itself, as no frame is stepped before they are checked.
  root->simulate(5.0f);
  EXPECT_EQ(listener(root)->stopped, 1);
  EXPECT_EQ(listener(child)->stopped, 1);
  EXPECT_FALSE(root->isAlive());
}

TEST_F(ParticleTest, ParticlesFlyWithinTheConeFallAndChangeOverTheirLife) {
  GameObject* go = world().createGameObject("Sparks");
  go->setActive(false);
  go->transform().setPosition({3, 2, 0});
  go->transform().setEulerAngles({0, 0, 90});  // up turns to the left
  auto* ps = go->addComponent<ParticleSystem>();
  ps->rateOverTime = 0;
  ps->bursts = {ParticleBurst{0, 200, 200, 1, 0.01f}};
  ps->coneAngle = 30;
  ps->startSpeed = {4, 4};
  ps->startLifetime = {1, 1};
  ps->gravity = {0, -10};
  ps->startColor = {1, 0.5f, 0, 1};
  ps->colorStart = {1, 1, 1, 1};
  ps->colorEnd = {1, 1, 1, 0};
  ps->sizeStart = 1;
  ps->sizeEnd = 3;
  ps->startSize = {0.2f, 0.2f};
  go->setActive(true);
  // At speed 4 a particle moves only 0.0004 units in this time, inside the 1e-3 allowed for its
  // position below.
  ps->simulate(0.0001f);  // the burst, barely moved
  ASSERT_EQ(ps->particleCount(), 200);
  for (const engine::Particle& p : ps->particles()) {
    // Within 30 degrees of the object's up, which the turn points to the left.
    Vector2 v = Vector2(p.velocity.x, p.velocity.y).normalized();
    // Left is (-1, 0), so the cosine of the angle to it is -v.x. The clamp keeps a value rounded
    // just past 1 from turning acos into NaN.
    EXPECT_LE(std::acos(std::clamp(-v.x, -1.0f, 1.0f)) * engine::mathf::Rad2Deg, 30.01f);
    EXPECT_NEAR(Vector2::distance(p.position, {3, 2}), 0.0f, 1e-3f);
  }
  // A copy, because simulate() changes the particles. The reference below is taken afresh, and the
  // front one is still the same particle, as it lives 1 s.
  const engine::Particle before = ps->particles().front();
  ps->simulate(0.5f);
  const engine::Particle& p = ps->particles().front();
  // Gravity pulls down in the world, not along the turned object: x keeps its speed while y loses
  // 10 * 0.5 = 5.
  EXPECT_NEAR(p.velocity.x, before.velocity.x, 1e-5f);
  EXPECT_NEAR(p.velocity.y, before.velocity.y - 10 * 0.5f, 1e-3f);  // gravity
  EXPECT_NEAR(p.size, 0.2f * 2.0f, 0.01f);  // halfway from 1x to 3x
  EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
  // The colour over life multiplies the start colour: green stays 0.5 * 1, while alpha has gone
  // halfway from 1 to 0.
  EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
  std::vector<engine::ParticleView> views;
  ps->collect(views);
  EXPECT_EQ(views.size(), 200u);
}

TEST_F(ParticleTest, LocalParticlesMoveWithTheEmitterAndWorldOnesStayBehind) {
  ParticleSystem* world_ = burst("World", 1, 5);
  ParticleSystem* local = burst("Local", 1, 5);
  local->simulationSpace = engine::ParticleSimulationSpace::Local;
  // burst() has already started the system, so it is cleared and played again for its particle to
  // be born in local space.
  local->stop(false, true);
  local->play();
  // Without speed of their own, any shift of the particles comes from moving the emitter.
  world_->startSpeed = local->startSpeed = {0, 0};
  world_->stop(false, true);
  world_->play();
  step(1);
  // Moved only after a step, when both particles exist; one born after the move would start at 10
  // in either space.
  world_->transform().setPosition({10, 0, 0});
  local->transform().setPosition({10, 0, 0});
  step(1);
  std::vector<engine::ParticleView> w, l;
  world_->collect(w);
  local->collect(l);
  ASSERT_EQ(w.size(), 1u);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_NEAR(w[0].position.x, 0.0f, 1e-5f);
  EXPECT_NEAR(l[0].position.x, 10.0f, 1e-5f);
}

TEST_F(ParticleTest, ThePoolsReuseReplaysTheEffectAndTheCapHolds) {
  ParticleSystem* ps = burst("SmokeEnemy", 5, 0.2f);
  step(30);
  ASSERT_EQ(listener(ps)->stopped, 1);
  ps->gameObject().setActive(false);  // back to the pool
  // Switching the object off clears the particles at once, without a step, so a pooled effect
  // never returns with old ones.
  EXPECT_EQ(ps->particleCount(), 0);
  ps->gameObject().setActive(true);   // out again: plays on awake
  step(30);
  EXPECT_EQ(listener(ps)->stopped, 2);

  ps->maxParticles = 3;
  ps->play();
  step(1);
  // The burst asks for 5, the cap lets 3 through.
  EXPECT_EQ(ps->particleCount(), 3);
  // Being switched off and on again must not enter the system in the list of all systems twice.
  EXPECT_EQ(std::count(ParticleSystem::all().begin(), ParticleSystem::all().end(), ps), 1);
}

// The room made when a level loads holds every particle the settings can
// have alive at once, so an effect's first play in mid-level grows no list.
TEST_F(ParticleTest, TheRoomMadeAheadHoldsTheMostParticlesAliveAtOnce) {
  struct Case {
    const char* what;
    bool looping;
    float duration;
    float rate;
    Vector2 life;
    std::vector<ParticleBurst> bursts;
    int maxParticles;
  };
  // The hardest cases are those where births overlap. The repeated burst sends 6 at 0, 0.1, 0.2
  // and 0.3 s, each living 0.35 s, so at 0.3 s all 24 are alive. The last case would reach 200 * 2
  // = 400 but is held to 25.
  const Case cases[] = {
      {"a steady rate", true, 1, 30, {0.5f, 1}, {}, 1000},
      {"one burst", false, 0.5f, 0, {0.4f, 0.4f}, {ParticleBurst{0, 5, 12, 1, 0.01f}}, 1000},
      {"repeated bursts, looping", true, 0.5f, 0, {0.35f, 0.35f}, {ParticleBurst{0, 6, 6, 4, 0.1f}}, 1000},
      {"endless bursts and a rate", true, 0.2f, 10, {0.3f, 0.3f}, {ParticleBurst{0.05f, 3, 3, 0, 0.05f}}, 1000},
      {"two bursts in a short cycle", true, 0.1f, 0, {0.6f, 0.6f},
       {ParticleBurst{0, 4, 4, 1, 0.01f}, ParticleBurst{0.05f, 2, 2, 1, 0.01f}}, 1000},
      {"the cap", true, 1, 200, {2, 2}, {}, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = world().createGameObject(c.what);
    go->setActive(false);
    auto* ps = go->addComponent<ParticleSystem>();
    ps->looping = c.looping;
    ps->duration = c.duration;
    ps->rateOverTime = c.rate;
    ps->startLifetime = c.life;
    ps->bursts = c.bursts;
    ps->maxParticles = c.maxParticles;
    // Has to follow the fields above, since the room is worked out from them.
    ps->reserveParticles();  // as the pool does for an effect it makes asleep
    const size_t room = ps->particles().capacity();
    EXPECT_LE(ps->mostAlive(), c.maxParticles);
    EXPECT_GE(room, static_cast<size_t>(ps->mostAlive()));
    go->setActive(true);  // plays on awake
    int most = 0;
    // Three seconds, longer than the longest lifetime of 2 s, so each case reaches its fullest
    // moment.
    for (int frame = 0; frame < 180; ++frame) {
      step();
      most = std::max(most, ps->particleCount());
    }
    EXPECT_GT(most, 0);
    EXPECT_LE(most, ps->mostAlive());
    // A vector that outgrows its room takes a new capacity, so an unchanged one shows that no push
    // had to allocate.
    EXPECT_EQ(ps->particles().capacity(), room) << "the list grew after " << most << " particles at once";
  }
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameEffect) {
  auto run = [this](uint64_t seed) {
    freshWorld();
    engine::Random::InitState(seed);
    ParticleSystem* ps = burst("Debris", 30, 2);
    ps->startSpeed = {1, 6};
    ps->coneAngle = 80;
    ps->shapeRadius = 0.5f;
    // The burst began with the default shape, so it is cleared and replayed with the settings
    // above.
    ps->stop(false, true);
    ps->play();
    step(20);
    std::vector<engine::ParticleView> v;
    ps->collect(v);
    float sum = 0;
    // Folds all positions into one number. The weight of 3 keeps x and y apart, so a change in one
    // is unlikely to be hidden by the other.
    for (const auto& p : v) sum += p.position.x * 3 + p.position.y;
    return sum;
  };
  EXPECT_EQ(run(5), run(5));
  // A different seed must change the result, or the equality above would also hold for an effect
  // that draws no random numbers.
  EXPECT_NE(run(5), run(6));
}

TEST_F(ParticleTest, ContentSetsEveryFieldAndRejectsABadBurst) {
  const engine::Template* t = engine::Template::load("anim/Sparks");
  ASSERT_NE(t, nullptr);
  GameObject* go = t->instantiate();
  auto* ps = go->getComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_FALSE(ps->looping);
  EXPECT_EQ(ps->shape, engine::ParticleEmitShape::Cone);
  EXPECT_EQ(ps->simulationSpace, engine::ParticleSimulationSpace::Local);
  ASSERT_EQ(ps->bursts.size(), 2u);
  EXPECT_EQ(ps->bursts[0], (ParticleBurst{0, 20, 20, 1, 0.01f}));
  EXPECT_EQ(ps->bursts[1], (ParticleBurst{0.1f, 3, 6, 2, 0.2f}));
  EXPECT_EQ(ps->startColor, (engine::Color{1, 0.8f, 0.2f, 1}));
  EXPECT_EQ(ps->sprite->path(), "anim/robot/hit0");
  // Has to be checked before the faulty file is loaded, as that one does log a refused field.
  EXPECT_FALSE(log().contains("field"));

  // A burst with fewer at most than at least is refused with a line naming the file.
  engine::GameObject* bad = engine::Template::load("anim/BadSparks")->instantiate();
  // A refused field does not stop the object from being made.
  EXPECT_NE(bad, nullptr);
  EXPECT_TRUE(log().contains("BadSparks.json"));
  EXPECT_TRUE(log().contains("field 'bursts'"));
}
