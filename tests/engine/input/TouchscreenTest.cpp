// The touch screen: slots in order, phases that each last a frame, the
// primary touch, and the mouse playing a touch.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.hpp"
#include "tests/support/EngineTest.hpp"

using engine::TouchPhase;
using engine::Vector2;

namespace {

class TouchscreenTest : public testing_support::EngineTest {
 protected:
  // The base set-up has to come first; the touch screen is then added by hand because a desktop
  // world starts without one.
  void SetUp() override {
    EngineTest::SetUp();
    engine::InputSystem::current().setTouchscreenPresent(true);
  }
  // Valid only while a touch screen is present or played by the mouse, since current() is null
  // otherwise.
  engine::Touchscreen& ts() { return *engine::Touchscreen::current(); }
  // Only queues the event; the slots change at the next step().
  void touch(int id, TouchPhase phase, Vector2 p) { ts().queueTouch(id, phase, p); }
};

TEST_F(TouchscreenTest, OneFingerGoesThroughEveryPhaseAFrameAtATime) {
  struct Frame {
    const char* what;
    TouchPhase send;  // None: nothing this frame
    Vector2 at;
    TouchPhase phase;
    float press;
    Vector2 position;
  };
  // The rows run on one world and build on each other, so their order matters. Ended lasts one
  // frame and still carries the last position, (150, 230); the frame after that clears the slot to
  // zeros.
  const Frame frames[] = {
      {"comes down", TouchPhase::Began, {100, 200}, TouchPhase::Began, 1, {100, 200}},
      {"rests", TouchPhase::None, {}, TouchPhase::Stationary, 1, {100, 200}},
      {"moves", TouchPhase::Moved, {140, 230}, TouchPhase::Moved, 1, {140, 230}},
      {"rests again", TouchPhase::None, {}, TouchPhase::Stationary, 1, {140, 230}},
      {"is lifted", TouchPhase::Ended, {150, 230}, TouchPhase::Ended, 0, {150, 230}},
      {"is gone", TouchPhase::None, {}, TouchPhase::None, 0, {0, 0}},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.what);
    if (f.send != TouchPhase::None) touch(5, f.send, f.at);
    step();
    const engine::TouchControl& t = ts().touch(0);
    EXPECT_EQ(t.phase, f.phase);
    EXPECT_EQ(t.pressValue(), f.press);
    EXPECT_EQ(t.position, f.position);
    // While the touch lives, and also in its Ended frame, startPosition stays where the finger
    // came down, however far it has moved. An empty slot has id 0.
    if (f.phase != TouchPhase::None) {
      EXPECT_EQ(t.touchId, 5);
      EXPECT_EQ(t.startPosition, Vector2(100, 200));
    } else {
      EXPECT_EQ(t.touchId, 0);
    }
    EXPECT_EQ(ts().primaryTouch().phase, f.phase);
  }
}

TEST_F(TouchscreenTest, ATapBetweenTwoFramesShowsBeganThenEnded) {
  touch(3, TouchPhase::Began, {10, 10});
  touch(3, TouchPhase::Ended, {10, 10});
  // Both events are queued, yet this frame shows Began alone and Ended waits for the next. A slot
  // holds one phase at a time, unlike a key, which can show its pressed and released flags
  // together.
  step();
  EXPECT_EQ(ts().touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(ts().touch(0).pressValue(), 1);
  step();
  EXPECT_EQ(ts().touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(ts().touch(0).pressValue(), 0);
  step();
  EXPECT_EQ(ts().touch(0).phase, TouchPhase::None);
}

TEST_F(TouchscreenTest, FingersTakeTheFirstFreeSlotAndKeepIt) {
  touch(11, TouchPhase::Began, {100, 100});
  step();
  touch(22, TouchPhase::Began, {900, 100});
  step();
  EXPECT_EQ(ts().slotOf(11), 0);
  EXPECT_EQ(ts().slotOf(22), 1);
  touch(11, TouchPhase::Ended, {100, 100});
  step();
  // Two steps are needed: the first shows Ended with the slot still taken, the second frees it.
  step();
  EXPECT_EQ(ts().touch(0).phase, TouchPhase::None);
  EXPECT_EQ(ts().slotOf(22), 1) << "the second finger keeps its slot";
  touch(33, TouchPhase::Began, {500, 500});
  step();
  EXPECT_EQ(ts().slotOf(33), 0) << "a new finger fills the freed slot";
  EXPECT_EQ(ts().touch(0).startPosition, Vector2(500, 500));
}

TEST_F(TouchscreenTest, PrimaryTouchFollowsTheFirstFingerUntilAllAreUp) {
  touch(1, TouchPhase::Began, {10, 10});
  step();
  touch(2, TouchPhase::Began, {20, 20});
  step();
  EXPECT_EQ(ts().primaryTouch().touchId, 1);
  touch(1, TouchPhase::Ended, {10, 10});
  step();
  EXPECT_EQ(ts().primaryTouch().phase, TouchPhase::Ended);
  step();
  // Finger 2 is still down in slot 1, but being primary is not passed on. Otherwise the primary
  // position would jump from one finger to another in the middle of a gesture.
  EXPECT_EQ(ts().primaryTouch().phase, TouchPhase::None) << "the second finger does not take over";
  touch(2, TouchPhase::Moved, {25, 25});
  step();
  EXPECT_EQ(ts().primaryTouch().phase, TouchPhase::None);
  touch(2, TouchPhase::Ended, {25, 25});
  step();
  // The first step shows finger 2 as Ended, the second empties its slot. With no finger left, the
  // next one to come down can be primary again.
  step();
  touch(3, TouchPhase::Began, {30, 30});
  step();
  EXPECT_EQ(ts().primaryTouch().touchId, 3);
  EXPECT_EQ(ts().primaryTouch().phase, TouchPhase::Began);
}

TEST_F(TouchscreenTest, StrayEventsAreIgnored) {
  touch(9, TouchPhase::Moved, {1, 1});   // never came down
  touch(9, TouchPhase::Ended, {1, 1});
  touch(0, TouchPhase::Began, {1, 1});   // id 0 means no finger
  step();
  for (const engine::TouchControl& t : ts().touches()) EXPECT_EQ(t.phase, TouchPhase::None);
  touch(4, TouchPhase::Began, {1, 1});
  // A second Began for an id that is down must not take another slot, which would leave one finger
  // in two places.
  touch(4, TouchPhase::Began, {2, 2});  // already down
  step();
  EXPECT_EQ(ts().slotOf(4), 0);
  EXPECT_EQ(ts().touch(1).phase, TouchPhase::None);
}

TEST_F(TouchscreenTest, ElevenFingersLeaveTheEleventhOutWithAWarning) {
  // Ids 1 to 10 fill slots 0 to 9 in order. Id 11 finds none free, gets slot -1 and leaves a line
  // in the log; the touches already down keep their slots.
  for (int id = 1; id <= 11; ++id) touch(id, TouchPhase::Began, {1.0f * id, 1});
  step();
  EXPECT_EQ(ts().slotOf(10), 9);
  EXPECT_EQ(ts().slotOf(11), -1);
  EXPECT_TRUE(log().contains("touch 11 ignored"));
}

TEST_F(TouchscreenTest, TheMouseCanPlayATouch) {
  engine::InputSystem& in = engine::InputSystem::current();
  // Takes away the screen that SetUp() added, so the one found below can come only from the
  // simulation.
  in.setTouchscreenPresent(false);
  in.setSimulateTouchWithMouse(true);
  ASSERT_NE(engine::Touchscreen::current(), nullptr);
  engine::Mouse& m = *in.mouse();
  // Move and click arrive in the same frame, and the touch must start at the new mouse position,
  // (300, 120).
  m.queueMove({300, 120});
  m.queueButton(engine::MouseButton::Left, true);
  step();
  const engine::TouchControl& t = ts().touch(0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.touchId, engine::InputSystem::kMouseTouchId);
  EXPECT_EQ(t.startPosition, Vector2(300, 120));
  // With the button held, a mouse move becomes a Moved phase of the same touch.
  m.queueMove({340, 160});
  step();
  EXPECT_EQ(ts().touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(ts().touch(0).position, Vector2(340, 160));
  m.queueButton(engine::MouseButton::Left, false);
  step();
  EXPECT_EQ(ts().touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(ts().touch(0).pressValue(), 0);
  EXPECT_NE(engine::Mouse::current(), nullptr) << "the mouse is still there";
}

}  // namespace
