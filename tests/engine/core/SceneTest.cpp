// Scene loading: progress over frames, single loads keep only survivors,
// additive loads and unloads.
#include <gtest/gtest.h>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "tests/support/EngineTest.hpp"

using engine::GameObject;

namespace {
// Names of destroyed objects, in order, gathered by a probe component that content or a test puts
// on an object. The tests ask the scene manager to load or unload, run frames with step(), and
// then check which scenes and objects remain. A request takes effect during a step, not at the
// call, so each check of the outcome comes after one. The list is shared by all tests here and is
// cleared before each.
std::vector<std::string> destroyed;

// OnDestroy still reads the object's name, so the object has to be intact when it is called.
class DestroyProbe : public engine::Behaviour {
  GRENDIVAR_COMPONENT(DestroyProbe)
 public:
  void OnDestroy() override { destroyed.push_back(gameObject().name()); }
};
GRENDIVAR_DEFINE_COMPONENT(DestroyProbe, engine::Behaviour)

class SceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::TypeRegistry::global().add<DestroyProbe>();
    destroyed.clear();
  }
  engine::SceneManager& scenes() { return world().scenes(); }
};
}  // namespace

TEST_F(SceneTest, AsyncLoadReportsProgressOverFramesAndCompletesAtAFrameStart) {
  auto op = scenes().loadSceneAsync("First");
  // Taken before any frame has run, which gives the 0 at the head of the list.
  std::vector<float> progress{op->progress()};
  while (!op->isDone()) {
    step();
    progress.push_back(op->progress());
  }
  // Three frames finish the load: progress goes to 0.45, then 0.9, and reaches 1 only in the frame
  // that completes it.
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.45f, 0.9f, 1.0f}));
  EXPECT_EQ(scenes().activeScene().name(), "First");
  ASSERT_NE(scenes().activeScene().find("Holder/Child"), nullptr);
}

TEST_F(SceneTest, SingleLoadDestroysEverythingButTheSurvivors) {
  scenes().loadScene("First");
  step();
  GameObject* keeper = world().createGameObject("Keeper");
  keeper->addComponent<DestroyProbe>();
  engine::DontDestroyOnLoad(keeper);
  // Handles and not plain pointers, because they can be asked after the load whether their objects
  // still exist.
  engine::Ref<GameObject> keeperRef = keeper;
  engine::Ref<GameObject> holder = scenes().activeScene().findRoot("Holder");

  scenes().loadScene("Second");
  step();
  EXPECT_EQ(scenes().activeScene().name(), "Second");
  EXPECT_FALSE(holder);
  EXPECT_TRUE(keeperRef);
  // Keeper carries a probe too, so its absence from the list shows that it was not destroyed, not
  // merely that nobody was watching.
  EXPECT_EQ(destroyed, (std::vector<std::string>{"Holder"}));
  EXPECT_EQ(scenes().getSceneByName("First"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadAndUnload) {
  scenes().loadScene("First");
  step();
  scenes().loadScene("Second", engine::LoadSceneMode::Additive);
  step();
  // An additive load puts Second beside First and leaves the active scene as it was.
  EXPECT_EQ(scenes().activeScene().name(), "First");
  ASSERT_NE(scenes().getSceneByName("Second"), nullptr);
  auto op = scenes().unloadSceneAsync("Second");
  step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(scenes().getSceneByName("Second"), nullptr);
  EXPECT_NE(scenes().getSceneByName("First"), nullptr);
}

TEST_F(SceneTest, MissingSceneGivesAClearErrorAndLoadsNothing) {
  scenes().loadScene("First");
  step();
  auto op = scenes().loadSceneAsync("Atlantis");
  // A load that cannot start is done at once, with no frame needed, so code waiting on it does not
  // wait forever. The next step must leave First in place.
  EXPECT_TRUE(op->isDone());
  step();
  EXPECT_EQ(scenes().activeScene().name(), "First");
  EXPECT_TRUE(log().contains("scene 'Atlantis' is not in the content"));
}
