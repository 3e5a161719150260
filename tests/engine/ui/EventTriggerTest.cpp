// An event trigger runs its list as it was when the event came, whatever the
// calls do to that list or to other triggers meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PersistentCall.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "tests/engine/ui/UiTest.hpp"

namespace {

// Fills the pointerDown lists of triggers with calls to TriggerProbe methods by name, presses a
// trigger directly through OnPointerDown and compares the notes the calls left. The notes go to
// one journal that all probes share, so the order across two triggers shows as well as the order
// within one list. SetUp registers the probe type and empties the journal; take hands the notes
// over and empties it again, so a test can check one press at a time.
std::vector<std::string> journal;

// What the triggers' lists call: each call notes itself; some change a list
// or press another trigger while the list runs.
class TriggerProbe : public engine::Behaviour {
  GRENDIVAR_COMPONENT(TriggerProbe)
 public:
  engine::EventTrigger* own = nullptr;
  engine::EventTrigger* other = nullptr;
  void Ring() { journal.push_back(gameObject().name() + " rings"); }
  // At 36 characters this name is longer than common std::string implementations store inline,
  // while Ring fits, so a list with both mixes short and long names.
  void RingWithAMuchLongerNameThanMostCalls() { journal.push_back(gameObject().name() + " rings long"); }
  // Clears the very list that is running when the call comes from it. It needs own, which pad
  // sets.
  void EmptyOwnList() {
    journal.push_back(gameObject().name() + " empties its list");
    own->pointerDown.clear();
  }
  void PressOther() {
    // Noted before the nested press, so this line stands ahead of whatever the other trigger's
    // calls note.
    journal.push_back(gameObject().name() + " presses the other");
    engine::PointerEventData e;
    other->OnPointerDown(e);
  }
  // The lists name their methods as strings, so each string here has to match what the tests pass
  // to calls.
  static void declare(engine::TypeBuilder<TriggerProbe>& t) {
    t.method("Ring", &TriggerProbe::Ring)
        .method("RingWithAMuchLongerNameThanMostCalls", &TriggerProbe::RingWithAMuchLongerNameThanMostCalls)
        .method("EmptyOwnList", &TriggerProbe::EmptyOwnList)
        .method("PressOther", &TriggerProbe::PressOther);
  }
};
GRENDIVAR_DEFINE_COMPONENT(TriggerProbe, engine::Behaviour)

class EventTriggerTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::TypeRegistry::global().add<TriggerProbe>();
    // The journal is global and outlives a test, so notes an earlier test did not take would show
    // up in this one.
    journal.clear();
  }
  struct Pad {
    engine::EventTrigger* trigger;
    TriggerProbe* probe;
  };
  // Puts a trigger and a probe on one new object and points the probe at that trigger. The probe's
  // other stays null, so a test that lists PressOther has to set it before the press.
  Pad pad(const std::string& name) {
    engine::GameObject* go = world().createGameObject(name);
    auto* trigger = go->addComponent<engine::EventTrigger>();
    auto* probe = go->addComponent<TriggerProbe>();
    probe->own = trigger;
    return {trigger, probe};
  }
  static std::vector<engine::PersistentCall> calls(engine::GameObject& target, std::vector<const char*> methods) {
    std::vector<engine::PersistentCall> out;
    for (const char* m : methods) out.emplace_back(&target, "TriggerProbe", m);
    return out;
  }
  static void press(engine::EventTrigger& t) {
    engine::PointerEventData e;
    t.OnPointerDown(e);
  }
  static std::vector<std::string> take() { return std::exchange(journal, {}); }
};

TEST_F(EventTriggerTest, ACallThatEmptiesTheListLetsTheRestOfItRun) {
  Pad a = pad("A");
  // The clearing call stands in the middle, so the third note can come only if the run goes on
  // after its own list is emptied.
  a.trigger->pointerDown = calls(a.trigger->gameObject(), {"Ring", "EmptyOwnList", "RingWithAMuchLongerNameThanMostCalls"});
  press(*a.trigger);
  EXPECT_EQ(take(), (std::vector<std::string>{"A rings", "A empties its list", "A rings long"}));
  press(*a.trigger);
  EXPECT_TRUE(take().empty()) << "the emptied list runs nothing the next time";
}

TEST_F(EventTriggerTest, APressInsideAListRunsTheOtherListWholeThenTheRestOfTheFirst) {
  Pad a = pad("A");
  Pad b = pad("B");
  a.probe->other = b.trigger;
  a.trigger->pointerDown = calls(a.trigger->gameObject(), {"PressOther", "Ring"});
  b.trigger->pointerDown = calls(b.trigger->gameObject(), {"RingWithAMuchLongerNameThanMostCalls", "Ring", "Ring"});
  press(*a.trigger);
  EXPECT_EQ(take(), (std::vector<std::string>{"A presses the other", "B rings long", "B rings", "B rings", "A rings"}));
}

TEST_F(EventTriggerTest, AShortListAfterALongerOneRunsOnlyItsOwnCalls) {
  Pad a = pad("A");
  Pad b = pad("B");
  a.trigger->pointerDown = calls(a.trigger->gameObject(), {"Ring", "RingWithAMuchLongerNameThanMostCalls", "Ring"});
  b.trigger->pointerDown = calls(b.trigger->gameObject(), {"Ring"});
  // A, B and A again give three, one and three notes. A call left over from A's longer list would
  // show as an extra note after B's single one.
  for (engine::EventTrigger* t : {a.trigger, b.trigger, a.trigger}) press(*t);
  EXPECT_EQ(take(), (std::vector<std::string>{"A rings", "A rings long", "A rings", "B rings", "A rings", "A rings long",
                                              "A rings"}));
}

}  // namespace
