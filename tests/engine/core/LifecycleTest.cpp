// The order of lifecycle hooks and of the phases of one frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectBuilder.hpp"
#include "engine/core/Transform.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/schedule/Tween.hpp"
#include "tests/support/EngineTest.hpp"

namespace {

// Shared by every component in these tests, so the order of entries is the order of calls across
// objects. It outlives a single test and has to be emptied in SetUp.
std::vector<std::string> journal;

class Recorder : public engine::Behaviour {
  GRENDIVAR_COMPONENT(Recorder)
 public:
  std::string label = "r";
  // Lets a test act from inside a frame. It runs after the Update entry is written, so whatever it
  // triggers is journalled behind that entry.
  std::function<void(Recorder&)> onUpdate;

  void Awake() override { journal.push_back(label + ".Awake"); }
  void OnEnable() override { journal.push_back(label + ".OnEnable"); }
  void Start() override { journal.push_back(label + ".Start"); }
  void FixedUpdate() override { journal.push_back(label + ".FixedUpdate"); }
  void Update() override {
    journal.push_back(label + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
  void OnDisable() override { journal.push_back(label + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};
GRENDIVAR_DEFINE_COMPONENT(Recorder, engine::Behaviour)

using engine::GameObject;
using Journal = std::vector<std::string>;

// Fixed steps depend on the time left over from earlier frames; the tests
// about Update look at the rest.
Journal withoutFixed(const Journal& j) {
  // Only entries containing "FixedUpdate" are dropped; "a.Update" does not match and stays.
  Journal out;
  for (const auto& e : j)
    if (e.find("FixedUpdate") == std::string::npos) out.push_back(e);
  return out;
}

class LifecycleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    journal.clear();
  }
  // Builds the object detached and attaches it last, because an active object wakes on being
  // attached. Label and active state must be in place by then, or Awake would be journalled under
  // the default "r" and an inactive object would wake too early.
  Recorder* make(const std::string& label, bool active = true, engine::Transform* parent = nullptr) {
    auto tree = GameObject::createDetached(label);
    tree->setActive(active);
    auto* r = tree->addComponent<Recorder>();
    r->label = label;
    // Ownership of the tree moves away here; the returned pointer stays usable only as long as the
    // object lives.
    engine::attachTree(std::move(tree), parent, nullptr);
    return r;
  }
};

}  // namespace

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsBeforeItsFirstFrame) {
  make("a");
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
  journal.clear();
  step(1, 0.02f);  // exactly one fixed step
  EXPECT_EQ(journal, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWaitsForItsFirstActivation) {
  Recorder* r = make("a", false);
  step(3);
  EXPECT_TRUE(journal.empty());
  r->gameObject().setActive(true);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
  // Awake comes once in an object's life, while OnEnable and OnDisable follow each switch, so the
  // second activation adds no Awake.
  r->gameObject().setActive(false);
  r->gameObject().setActive(true);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndStopsItsFrames) {
  Recorder* parent = make("p");
  make("c", true, &parent->transform());
  step();
  journal.clear();
  parent->gameObject().setActive(false);
  // The child's own active flag was never changed. It is disabled through its parent, and after
  // it.
  EXPECT_EQ(journal, (Journal{"p.OnDisable", "c.OnDisable"}));
  journal.clear();
  step(2);
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
  Recorder* r = make("a");
  engine::Ref<GameObject> handle = &r->gameObject();
  engine::Ref<Recorder> compHandle = r;
  step();
  journal.clear();
  // Destroying from within Update leaves the rest of the frame intact: LateUpdate still runs, then
  // OnDisable and OnDestroy, and after that both handles test false.
  r->onUpdate = [](Recorder& self) { engine::Destroy(&self.gameObject()); };
  step(1, 0.01f);
  EXPECT_EQ(withoutFixed(journal), (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(compHandle);
}

TEST_F(LifecycleTest, ObjectsMadeOrDestroyedDuringUpdate) {
  Recorder* a = make("a");
  Recorder* b = make("b");
  step(1, 0.01f);
  journal.clear();
  a->onUpdate = [this](Recorder& self) {
    self.onUpdate = nullptr;
    make("new");
  };
  b->onUpdate = [](Recorder& self) {
    self.onUpdate = nullptr;
    engine::Destroy(&self.gameObject());
  };
  step(1, 0.01f);
  // "new" wakes inside a's Update and waits for the next start phase; b still
  // finishes its frame and is destroyed at its end.
  EXPECT_EQ(withoutFixed(journal), (Journal{"a.Update", "new.Awake", "new.OnEnable", "b.Update", "a.LateUpdate", "b.LateUpdate",
                              "b.OnDisable", "b.OnDestroy"}));
  journal.clear();
  step(1, 0.01f);
  // Start entries come ahead of every Update in the frame, so new.Start precedes a.Update although
  // "new" was created later and updates after "a". Nothing of "b" is left.
  EXPECT_EQ(withoutFixed(journal), (Journal{"new.Start", "a.Update", "new.Update", "a.LateUpdate", "new.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentDisabledBeforeStartStartsWhenEnabledAgain) {
  Recorder* r = make("a");
  // Disabled before any frame has run, so Start is still owed. Two frames pass without it, and it
  // is paid in the first frame after enabling, before Update.
  r->setEnabled(false);
  step(2);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  journal.clear();
  r->setEnabled(true);
  step(1, 0.01f);
  EXPECT_EQ(withoutFixed(journal), (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

namespace {
// Writes bare phase names instead of labelled ones, as a single object stands for every phase of
// the frame.
struct Marker : engine::Behaviour {
  engine::Routine tick() {
    while (true) {
      journal.push_back("routine");
      // Without this wait the endless loop would never hand control back to the frame; with it
      // there is one entry per frame.
      co_await engine::NextFrame();
    }
  }
  engine::Routine endOfFrame() {
    while (true) {
      // Waits before the first entry, unlike tick(), so nothing is written until a frame reaches
      // its end.
      co_await engine::WaitForEndOfFrame();
      journal.push_back("endOfFrame");
    }
  }
  void Update() override { journal.push_back("Update"); }
  void LateUpdate() override { journal.push_back("LateUpdate"); }
  void FixedUpdate() override { journal.push_back("FixedUpdate"); }
  void OnDestroy() override { journal.push_back("OnDestroy"); }
  void wake() { journal.push_back("timedCall"); }
  static const engine::TypeInfo& staticType();
  const engine::TypeInfo& type() const override { return staticType(); }
  // Invoke below is given the method as text, and this is where the name "wake" is tied to the
  // member function.
  static void declare(engine::TypeBuilder<Marker>& t) { t.method("wake", &Marker::wake); }
};
GRENDIVAR_DEFINE_COMPONENT(Marker, engine::Behaviour)
}  // namespace

TEST_F(LifecycleTest, FramePhasesRunInTheDocumentedOrder) {
  GameObject* go = world().createGameObject("m");
  auto* m = go->addComponent<Marker>();
  step(1, 0.01f);
  m->StartCoroutine(m->tick());
  m->StartCoroutine(m->endOfFrame());
  float v = 0;
  engine::Tweens::to(go, 0, 1, 10, [&](float x) { v = x; }).onUpdate([] { journal.push_back("tween"); });
  // A delay of zero still does not call at once: the journal is cleared on the next line, yet
  // timedCall appears in the coming frame, after Update.
  m->Invoke("wake", 0.0f);
  journal.clear();
  // Asked for before the frame begins, so the expected list also shows that a doomed object goes
  // through all phases and that OnDestroy closes the frame.
  engine::Destroy(go);
  // 0.02 is the length of one fixed step, so the frame holds exactly one FixedUpdate whatever the
  // earlier 0.01 frame left over.
  step(1, 0.02f);
  EXPECT_EQ(journal, (Journal{"FixedUpdate", "Update", "timedCall", "routine", "tween", "LateUpdate", "endOfFrame",
                              "OnDestroy"}));
}
