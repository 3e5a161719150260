// Animator state machines: parameters, transitions, exit times, frames on
// the sprite renderer, and the events that clips call.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "tests/support/EngineTest.hpp"

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;

namespace {

// The robot's relay: what the clips' events call.
class Relay : public engine::Component {
  GRENDIVAR_COMPONENT(Relay)
 public:
  std::vector<std::string> calls;
  std::vector<float> at;  // the animator's state time at each call
  std::function<void()> onAttackStart;
  void EventOnAttackStart() {
    record("EventOnAttackStart");
    if (onAttackStart) onAttackStart();
  }
  void EndAttack() { record("EndAttack"); }
  void Step() { record("Step"); }
  static void declare(engine::TypeBuilder<Relay>& t) {
    t.method("EventOnAttackStart", &Relay::EventOnAttackStart)
        .method("EndAttack", &Relay::EndAttack)
        .method("Step", &Relay::Step);
  }
  int count(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }

 private:
  void record(const std::string& name) {
    calls.push_back(name);
    at.push_back(getComponent<Animator>()->stateTime());
  }
};
GRENDIVAR_DEFINE_COMPONENT(Relay, engine::Component)

// A receiver whose operation takes the event's string (a sound to play).
class Speaker : public engine::Component {
  GRENDIVAR_COMPONENT(Speaker)
 public:
  std::vector<std::string> said;
  void Say(const std::string& what) { said.push_back(what); }
  static void declare(engine::TypeBuilder<Speaker>& t) { t.method("Say", &Speaker::Say); }
};
GRENDIVAR_DEFINE_COMPONENT(Speaker, engine::Component)

// A second receiver of the same event, as the pool helper would be.
class Echo : public engine::Component {
  GRENDIVAR_COMPONENT(Echo)
 public:
  int heard = 0;
  void Step() { ++heard; }
  static void declare(engine::TypeBuilder<Echo>& t) { t.method("Step", &Echo::Step); }
};
GRENDIVAR_DEFINE_COMPONENT(Echo, engine::Component)

class AnimatorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    controller = AnimatorController::load("anim/Robot");
    ASSERT_NE(controller, nullptr);
    go = world().createGameObject("robot");
    renderer = go->addComponent<engine::SpriteRenderer>();
    relay = go->addComponent<Relay>();
    animator = go->addComponent<Animator>();
    animator->setController(controller);
  }
  std::string sprite() const { return renderer->sprite ? renderer->sprite->path() : ""; }
  // Frames of 1/60 s until `done` or `limit` frames.
  int until(const std::function<bool()>& done, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      step(1);
      if (done()) return i;
    }
    return -1;
  }

  const AnimatorController* controller = nullptr;
  GameObject* go = nullptr;
  engine::SpriteRenderer* renderer = nullptr;
  Relay* relay = nullptr;
  Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, IdleGoesToAttackOnATriggerAndBackAtExitTimeWithItsEventsOnce) {
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(sprite(), "anim/robot/idle0");
  step(7);  // 0.117 s at 10 frames per second: the second frame
  EXPECT_EQ(sprite(), "anim/robot/idle1");

  animator->setTrigger("isAttacking");
  step(1);
  EXPECT_EQ(animator->currentStateName(), "Attack");
  EXPECT_FALSE(animator->isTriggerSet("isAttacking"));  // the transition used it up
  EXPECT_EQ(sprite(), "anim/robot/attack0");

  std::vector<std::string> shown;
  int frames = until([&] {
    if (animator->isInState("Attack") && (shown.empty() || shown.back() != sprite())) shown.push_back(sprite());
    return animator->isInState("Idle");
  });
  ASSERT_GT(frames, 0);
  EXPECT_EQ(shown, (std::vector<std::string>{"anim/robot/attack0", "anim/robot/attack1", "anim/robot/attack2",
                                             "anim/robot/attack3"}));
  // The clip lasts 0.4 s; it leaves at its end, in the frame after reaching it.
  EXPECT_EQ(frames, 24);
  ASSERT_EQ(relay->calls, (std::vector<std::string>{"EventOnAttackStart", "EndAttack"}));
  // Each event in the first frame that reaches its time (frames 2 and 3 at 10 per second).
  EXPECT_GE(relay->at[0], 0.2f);
  EXPECT_LT(relay->at[0], 0.2f + 1.0f / 60.0f);
  EXPECT_GE(relay->at[1], 0.3f);
  EXPECT_LT(relay->at[1], 0.3f + 1.0f / 60.0f);

  step(120);  // idle for two seconds: nothing fires again
  EXPECT_EQ(relay->calls.size(), 2u);
  EXPECT_TRUE(animator->isInState("Idle"));
}

TEST_F(AnimatorTest, ATriggerWaitsForATransitionThatUsesIt) {
  animator->setTrigger("isAttacking");
  step(1);
  // Fired again during the attack: nothing in Attack uses it, so it waits
  // and starts the next attack as soon as the robot is back in Idle.
  animator->setTrigger("isAttacking");
  until([&] { return animator->isInState("Idle"); });
  step(1);
  EXPECT_EQ(animator->currentStateName(), "Attack");
  EXPECT_EQ(relay->count("EventOnAttackStart"), 1);

  // A reset trigger is forgotten.
  animator->setTrigger("isAttacking");
  animator->resetTrigger("isAttacking");
  until([&] { return animator->isInState("Idle"); });
  step(30);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(relay->count("EventOnAttackStart"), 2);
}

TEST_F(AnimatorTest, BoolsAndAnyStateTransitions) {
  animator->setBool("isWalking", true);
  EXPECT_TRUE(animator->getBool("isWalking"));
  EXPECT_TRUE(animator->getBool("isOnGround"));  // its default
  step(1);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  EXPECT_EQ(sprite(), "anim/robot/walk0");

  // From any state, and not again while already there.
  animator->setBool("isHited", true);
  step(1);
  EXPECT_EQ(animator->currentStateName(), "Hit");
  step(30);
  EXPECT_EQ(animator->currentStateName(), "Hit");
  EXPECT_GT(animator->stateTime(), 0.49f);

  animator->setBool("isHited", false);
  step(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  step(1);
  EXPECT_EQ(animator->currentStateName(), "Walk");  // still walking
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
  animator->setBool("isFlying", true);
  animator->setBool("isFlying", true);
  animator->setTrigger("isWalking");
  EXPECT_FALSE(animator->getBool("isFlying"));
  EXPECT_FALSE(animator->getBool("isWalking"));
  EXPECT_EQ(log().count("parameter 'isFlying' does not exist in 'anim/Robot'"), 1);
  EXPECT_EQ(log().count("parameter 'isWalking' is a bool, not a trigger"), 1);
  step(5);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, LoopingEventsFireOncePerLoopOnEveryReceiver) {
  Echo* echo = go->addComponent<Echo>();
  animator->setBool("isWalking", true);
  step(61);  // one frame into Walk, then a second: five loops of 0.2 s
  EXPECT_EQ(relay->count("Step"), 5);
  EXPECT_EQ(echo->heard, 5);
  // At the speed of two, twice as many.
  animator->setSpeed(2);
  step(60);
  EXPECT_EQ(relay->count("Step"), 15);
}

TEST_F(AnimatorTest, AnEventsStringGoesToOperationsThatTakeOneAndTheOthersAreCalledPlain) {
  const AnimatorController* c = AnimatorController::fromJson("memory/Speaking", nlohmann::json::parse(R"({
    "states": [{"name": "Walk", "clip": {"frames": ["a", "b", "c", "d"], "frameRate": 10, "loop": true,
      "events": [{"frame": 1, "function": "Say", "string": "left"},
                 {"frame": 3, "function": "Say", "string": "right"},
                 {"frame": 2, "function": "Step", "string": "ignored"},
                 {"frame": 0, "function": "Say"}]}}]})"));
  ASSERT_NE(c, nullptr);
  auto* speaker = go->addComponent<Speaker>();
  animator->setController(c);
  step(31);  // 0.52 s: one loop of 0.4 s and the next one past its second frame
  EXPECT_EQ(speaker->said, (std::vector<std::string>{"", "left", "right", "", "left"}));
  EXPECT_EQ(relay->count("Step"), 1) << "an operation without a parameter is called without the string";
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverWarnsOnce) {
  go->getComponent<Relay>()->setEnabled(false);  // disabled components still receive
  animator->setTrigger("isAttacking");
  step(40);
  EXPECT_EQ(relay->count("EventOnAttackStart"), 1);
  GameObject* bare = world().createGameObject("bare");
  bare->addComponent<Animator>()->setController(controller);
  bare->getComponent<Animator>()->setTrigger("isAttacking");
  step(60);
  bare->getComponent<Animator>()->setTrigger("isAttacking");
  step(60);
  EXPECT_EQ(log().count("no component has the operation 'EventOnAttackStart'"), 1);
}

TEST_F(AnimatorTest, AHandlerThatHidesTheObjectStopsTheClipAndAReturnStartsOver) {
  // The pool helper hides its object at the swing frame.
  relay->onAttackStart = [this] { go->setActive(false); };
  animator->setBool("isWalking", true);
  animator->setTrigger("isAttacking");
  step(40);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(relay->calls, (std::vector<std::string>{"EventOnAttackStart"}));  // EndAttack never came

  go->setActive(true);  // back from the pool: default state, default values
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(animator->getBool("isWalking"));
  EXPECT_EQ(sprite(), "anim/robot/idle0");
  step(30);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndExitTimesBelowOneComeRoundEveryLoop) {
  auto* c = AnimatorController::fromJson("memory/Blink", nlohmann::json::parse(R"({
    "parameters": [{"name": "leave", "type": "Bool"}],
    "states": [
      {"name": "Loop", "clip": {"frames": ["anim/robot/idle0", "anim/robot/idle1"], "frameRate": 10},
       "transitions": [{"to": "Out", "exitTime": 0.5, "conditions": [{"parameter": "leave"}]}]},
      {"name": "Out", "clip": {"length": 1, "loop": false}}
    ]})"));
  ASSERT_NE(c, nullptr);
  animator->setController(c);
  animator->play("Loop", 0.75f);  // past this loop's exit point
  EXPECT_EQ(animator->currentFrame(), 1);
  animator->setBool("leave", true);
  step(6);  // 0.1 s: the clip wraps but has not reached 0.5 of the next loop
  EXPECT_EQ(animator->currentStateName(), "Loop");
  int frames = until([&] { return animator->isInState("Out"); });
  EXPECT_GT(frames, 0);
  EXPECT_LT(frames, 6);
  animator->play("Nowhere");
  EXPECT_TRUE(log().contains("no state 'Nowhere' in 'memory/Blink'"));
}

TEST_F(AnimatorTest, FaultyControllersAreReportedAndKeepWhatIsRight) {
  struct Case {
    const char* json;
    const char* logged;
    int states;
  };
  const Case cases[] = {
      {R"([1, 2])", "must be a JSON object", -1},
      {R"({"states": []})", "has no states", 0},
      {R"({"states": [{"name": "A", "transitions": [{"to": "B"}]}]})", "transition to unknown state 'B'", 1},
      {R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "x"}]}]}]})",
       "tests unknown parameter 'x'", 1},
      {R"({"parameters": [{"name": "p", "type": "Float"}], "states": [{"name": "A"}]})", "unknown type 'Float'", 1},
      {R"({"states": [{"name": "A", "clip": {"frames": [], "frameRate": 0}}]})", "frameRate must be above 0", 1},
      {R"({"states": [{"name": "A", "clip": {"frames": ["a"], "events": [{"time": 5, "function": "F"}]}}]})",
       "lies outside the clip", 1},
      {R"({"defaultState": "Z", "states": [{"name": "A"}]})", "default state 'Z' does not exist", 1},
      {R"({"states": [{"name": "A", "clip": "Missing"}]})", "no clip named 'Missing'", 1},
      // Found by fuzzing: a member of another kind threw out of the reader,
      // numbers past a float read as infinities.
      {R"({"parameters": [{"name": "p", "type": 5}], "states": [{"name": "A"}]})", "the type must be a text", 1},
      {R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": 5}]}]}]})",
       "tests unknown parameter ''", 1},
      {R"({"states": [{"name": "A", "speed": 1e300}]})", "speed must be a number", 1},
      {R"({"states": [{"name": "A", "clip": {"frames": ["a"], "frameRate": 1e-30}}]})", "frameRate must be above 0", 1},
      {R"({"states": [{"name": "A", "clip": {"frames": ["a"], "length": "long"}}]})", "length must be a number", 1},
      {R"({"states": [{"name": "A", "transitions": [{"to": "A", "exitTime": 1e300}]}]})",
       "exitTime must be a number a float holds", 1},
  };
  for (const Case& k : cases) {
    engine::LogCapture capture;
    const AnimatorController* c = AnimatorController::fromJson("memory/Bad", nlohmann::json::parse(k.json));
    EXPECT_TRUE(capture.contains(k.logged)) << k.json;
    EXPECT_TRUE(capture.contains("memory/Bad: ")) << k.json;
    if (k.states < 0) {
      EXPECT_EQ(c, nullptr);
    } else {
      ASSERT_NE(c, nullptr) << k.json;
      EXPECT_EQ(static_cast<int>(c->states().size()), k.states) << k.json;
    }
  }
  EXPECT_EQ(AnimatorController::load("anim/NoSuchController"), nullptr);
  EXPECT_TRUE(log().contains("missing animator controller 'anim/NoSuchController'"));
}

TEST_F(AnimatorTest, ContentNamesTheControllerByPath) {
  const engine::Template* t = engine::Template::load("anim/Robot");
  ASSERT_NE(t, nullptr);
  GameObject* root = t->instantiate();
  auto* a = root->findChild("robot")->getComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->controller(), controller);
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_EQ(root->findChild("robot")->getComponent<engine::SpriteRenderer>()->sprite->path(), "anim/robot/idle0");
}
