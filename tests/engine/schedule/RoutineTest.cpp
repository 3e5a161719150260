// Routines and timed calls: exact resumption in scaled and real time,
// stopping by handle and with the owner.
#include <gtest/gtest.h>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Time.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/schedule/Scheduler.hpp"
#include "tests/support/EngineTest.hpp"

using engine::GameObject;

namespace {
class Waiter : public engine::Behaviour {
  GRENDIVAR_COMPONENT(Waiter)
 public:
  std::vector<int> frames;  // frame counts at which something happened
  int calls = 0;
  void fix() { ++calls; frames.push_back(engine::Time::frameCount()); }
  // Registers the method under the name that Invoke("fix", ...) looks up; a name not registered
  // here is reported in the log instead.
  static void declare(engine::TypeBuilder<Waiter>& t) { t.method("fix", &Waiter::fix); }

  engine::Routine scaled(float s) {
    co_await engine::WaitForSeconds(s);
    frames.push_back(engine::Time::frameCount());
  }
  engine::Routine real(float s) {
    co_await engine::WaitForSecondsRealtime(s);
    frames.push_back(engine::Time::frameCount());
  }
  // Records before it waits, so the first entry is made by StartCoroutine itself and each later
  // one by a frame.
  engine::Routine forever() {
    while (true) {
      frames.push_back(engine::Time::frameCount());
      co_await engine::NextFrame();
    }
  }
  // The routine keeps only the pointer, so the flag must live as long as the routine may test it.
  engine::Routine until(bool* flag) {
    co_await engine::WaitUntil([flag] { return *flag; });
    frames.push_back(engine::Time::frameCount());
  }
};
GRENDIVAR_DEFINE_COMPONENT(Waiter, engine::Behaviour)

class RoutineTest : public testing_support::EngineTest {
 protected:
  Waiter* make() { return world().createGameObject("w")->addComponent<Waiter>(); }
};
}  // namespace

// Frames of 0.1 s with a time scale of 0.5: 0.5 scaled seconds pass after ten
// frames, 0.5 real seconds after five.
TEST_F(RoutineTest, ScaledAndRealWaitsResumeInTheRightFrame) {
  engine::Time::setTimeScale(0.5f);
  Waiter* w = make();
  int startFrame = engine::Time::frameCount();
  // The scaled wait is started first but ends last, so the order in frames follows the resumption
  // times and not the order of starting.
  w->StartCoroutine(w->scaled(0.5f));
  w->StartCoroutine(w->real(0.5f));
  step(12, 0.1f);
  ASSERT_EQ(w->frames.size(), 2u);
  EXPECT_EQ(w->frames[0], startFrame + 5) << "real time";
  EXPECT_EQ(w->frames[1], startFrame + 10) << "scaled time";
}

TEST_F(RoutineTest, ARoutineRunsAtOnceThenOncePerFrameUntilStopped) {
  Waiter* w = make();
  engine::RoutineHandle h = w->StartCoroutine(w->forever());
  EXPECT_EQ(w->frames.size(), 1u);
  step(3);
  // One entry from the start plus one for each of three frames makes 4, and the number stays there
  // once the handle is stopped.
  EXPECT_EQ(w->frames.size(), 4u);
  w->StopCoroutine(h);
  step(3);
  EXPECT_EQ(w->frames.size(), 4u);
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
  Waiter* a = make();
  Waiter* b = make();
  a->StartCoroutine(a->forever());
  b->StartCoroutine(b->forever());
  a->gameObject().setActive(false);
  engine::Destroy(&b->gameObject());
  step(2);
  // The one entry dates from StartCoroutine; deactivation came before the first step, so no frame
  // added another.
  EXPECT_EQ(a->frames.size(), 1u);
  a->gameObject().setActive(true);  // does not resume the stopped routine
  step(2);
  EXPECT_EQ(a->frames.size(), 1u);
  // Covers both owners: neither the deactivated object nor the destroyed one leaves a routine in
  // the scheduler. The count is used for b, whose component must not be read after its
  // destruction.
  EXPECT_EQ(engine::Scheduler::of(world()).routineCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilTestsFromTheNextFrame) {
  Waiter* w = make();
  // Already true at the start, yet the routine resumes at start + 1, because the condition is not
  // tested in the frame where the wait begins.
  bool flag = true;
  int start = engine::Time::frameCount();
  w->StartCoroutine(w->until(&flag));
  step();
  ASSERT_EQ(w->frames.size(), 1u);
  EXPECT_EQ(w->frames[0], start + 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  Waiter* w = make();
  w->gameObject().setActive(false);
  // The refusal shows as a handle that converts to false, along with a log line.
  EXPECT_FALSE(w->StartCoroutine(w->forever()));
  EXPECT_TRUE(log().contains("couldn't be started"));
}

TEST_F(RoutineTest, TimedCallsByNameRunOnceAfterTheirDelayAndCanBeCancelled) {
  Waiter* w = make();
  int start = engine::Time::frameCount();
  w->Invoke("fix", 0.5f);
  // Two pending calls of the same method are kept apart and run by due time: at 0.1 s per frame,
  // 0.3 s falls in the third frame and 0.5 s in the fifth, although the longer one was requested
  // first.
  w->Invoke("fix", 0.3f);
  EXPECT_TRUE(w->IsInvoking("fix"));
  step(10, 0.1f);
  EXPECT_EQ(w->frames, (std::vector<int>{start + 3, start + 5}));
  w->Invoke("fix", 0.2f);
  w->CancelInvoke("fix");
  step(5, 0.1f);
  // Still the 2 calls from before; the cancelled one did not run in the five frames that followed.
  EXPECT_EQ(w->calls, 2);
  // The unknown name is reported by Invoke itself, as no frame passes before the log is checked.
  w->Invoke("nothing", 0.1f);
  EXPECT_TRUE(log().contains("Waiter.nothing couldn't be called"));
}

TEST_F(RoutineTest, TimedCallsGoOnWhileInactiveAndEndWithTheOwner) {
  Waiter* w = make();
  w->Invoke("fix", 0.1f);
  // Unlike a routine, a timed call survives deactivation, so it still runs and brings the count to
  // 1.
  w->gameObject().setActive(false);
  step(3, 0.1f);
  EXPECT_EQ(w->calls, 1);
  w->gameObject().setActive(true);
  w->Invoke("fix", 0.1f);
  engine::Destroy(&w->gameObject());
  step(3, 0.1f);  // destroyed at the end of the first frame; no crash, no call
}
