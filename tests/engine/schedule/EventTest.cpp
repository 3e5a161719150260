// The multicast event behind the event buses.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/schedule/Event.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "tests/support/EngineTest.hpp"

using engine::Event;
using engine::EventArgs;
using engine::Object;

namespace {
// Handlers append here in the order they run. It outlives a single test, as does
// CountingArgs::made, so SetUp clears both.
std::vector<std::string> calls;
struct CountingArgs : EventArgs {
  static int made;
  CountingArgs() { ++made; }
};
int CountingArgs::made = 0;

struct Listener {
  std::string name;
  // Needed only by removeSelfAndB, which changes the event while it is being raised; the other
  // handlers leave it null.
  Event<CountingArgs>* event = nullptr;
  void onA(Object*, CountingArgs&) { calls.push_back(name + ".a"); }
  void onB(Object*, CountingArgs&) { calls.push_back(name + ".b"); }
  void removeSelfAndB(Object*, CountingArgs&) {
    calls.push_back(name + ".removing");
    event->remove(this, &Listener::removeSelfAndB);
    event->remove(this, &Listener::onB);
    event->add(this, &Listener::onA);
  }
};

class Probe : public engine::Behaviour {
 public:
  void on(Object*, CountingArgs&) { calls.push_back("probe"); }
};

class EventTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
    CountingArgs::made = 0;
  }
};
}  // namespace

TEST_F(EventTest, RaisingWithNoHandlerMakesNoArgument) {
  Event<CountingArgs> e;
  e.raise(nullptr);
  // The argument is built only once there is someone to receive it.
  EXPECT_EQ(CountingArgs::made, 0);
}

TEST_F(EventTest, HandlersRunInOrderAddedWithOneArgumentPerRaise) {
  Event<CountingArgs> e;
  Listener x{"x"}, y{"y"};
  e.add(&x, &Listener::onA);
  e.add(&y, &Listener::onA);
  e.add(&x, &Listener::onB);
  e.raise(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"x.a", "y.a", "x.b"}));
  EXPECT_EQ(CountingArgs::made, 1);
}

TEST_F(EventTest, PairingsAreCountedRemovingAnAbsentOneDoesNothing) {
  Event<CountingArgs> e;
  Listener x{"x"};
  e.add(&x, &Listener::onA);
  e.add(&x, &Listener::onA);
  // Neither removal matches: the first has the right object with another method, the second the
  // right method with another object. So both x.a pairings remain, and the later removal takes
  // away just one of them.
  e.remove(&x, &Listener::onB);
  Listener other{"o"};
  e.remove(&other, &Listener::onA);
  EXPECT_EQ(e.count(), 2u);
  e.remove(&x, &Listener::onA);
  e.raise(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"x.a"}));
}

TEST_F(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
  Event<CountingArgs> e;
  Listener x{"x", &e};
  e.add(&x, &Listener::removeSelfAndB);
  e.add(&x, &Listener::onB);
  // The first raise works on the handlers present when it began: onB still runs although just
  // removed, and the newly added onA does not. The second raise finds only onA.
  e.raise(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"x.removing", "x.b"}));
  calls.clear();
  e.raise(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"x.a"}));
}

TEST_F(EventTest, AHandlerOfADestroyedComponentIsNeverReached) {
  Event<CountingArgs> e;
  Probe* p = world().createGameObject("p")->addComponent<Probe>();
  e.add(p, &Probe::on);
  e.raise(nullptr);
  // The handler is not removed from the event by hand. After the step has carried out the
  // destruction, the second raise must skip it, leaving the single "probe" from the first.
  engine::Destroy(&p->gameObject());
  step();
  e.raise(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"probe"}));
}
