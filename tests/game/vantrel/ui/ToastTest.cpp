#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/RectTransform.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "game/vantrel/ui/toast/Toast.hpp"
#include "game/vantrel/ui/toast/ToastUI.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

namespace {

using engine::GameObject;
using engine::Ref;

constexpr float kDt = 0.02f;

class ToastTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    const engine::Template* host = engine::Template::load("vantrel/ToastHost");
    ASSERT_NE(host, nullptr);
    canvas = host->instantiate();
    step(1, kDt);
    ASSERT_TRUE(Toast::instance);
  }
  // The toasts on screen, oldest first.
  std::vector<ToastUI*> shown() const {
    std::vector<ToastUI*> out;
    for (ToastUI* t : Toast::instance->gameObject().getComponentsInChildren<ToastUI>(false)) out.push_back(t);
    return out;
  }
  float y(ToastUI* t) const { return t->transform().localPosition().y; }
  GameObject* canvas = nullptr;
};

TEST_F(ToastTest, ToastsMadeTogetherStackEightyUnitsApart) {
  Toast::Log("one", 2);
  Toast::Log("two", 2);
  Toast::Log("gold", "three", 2);
  auto toasts = shown();
  ASSERT_EQ(toasts.size(), 3u);
  EXPECT_EQ(y(toasts[0]), 0);
  EXPECT_EQ(y(toasts[1]), -80);
  EXPECT_EQ(y(toasts[2]), -160);
  EXPECT_EQ(toasts[0]->text->text, "one");
  EXPECT_EQ(toasts[2]->text->text, "three");
  // Each strip is 70 units high and as wide as the host, its top at its y.
  engine::RectTransform* rt = toasts[1]->gameObject().rectTransform();
  EXPECT_EQ(rt->rect().height, 70);
  EXPECT_EQ(rt->rect().width, Toast::instance->gameObject().rectTransform()->rect().width);
  EXPECT_EQ(rt->offsetMax().y, -80);
}

struct GapCase {
  float gap;
  float secondY;
};
void PrintTo(const GapCase& c, std::ostream* os) { *os << c.gap << " s"; }

class ToastGaps : public ToastTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(ToastGaps, ANewToastStacksOnlyWithinOneAndAHalfSeconds) {
  Toast::Log("first", 5);
  step(static_cast<int>(GetParam().gap / kDt + 0.5f), kDt);
  Toast::Log("second", 5);
  auto toasts = shown();
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_EQ(y(toasts[0]), 0);  // toasts already shown stay where they were placed
  EXPECT_EQ(y(toasts[1]), GetParam().secondY);
}

INSTANTIATE_TEST_SUITE_P(Gaps, ToastGaps,
                         ::testing::Values(GapCase{0, -80}, GapCase{1.0f, -80}, GapCase{1.4f, -80}, GapCase{1.6f, 0},
                                           GapCase{3.0f, 0}));

TEST_F(ToastTest, AToastStaysItsTimeThenRisesTwentyUnitsAndGoesBackToThePool) {
  auto* pool = object("Pool")->addComponent<GameObjectPool>();
  step(1, kDt);
  Toast::Log("bye", 2);
  ToastUI* toast = shown().at(0);
  Ref<GameObject> go(&toast->gameObject());
  EXPECT_EQ(toast->newY, 20);
  step(99, kDt);  // 1.98 s
  EXPECT_EQ(y(toast), 0);
  step(5, kDt);  // 2.08 s: rising
  EXPECT_GT(y(toast), 0);
  EXPECT_LT(y(toast), 20);
  step(19, kDt);  // 2.46 s: nearly at the top
  EXPECT_GT(y(toast), 19);
  EXPECT_TRUE(go->activeSelf());
  step(2, kDt);  // 2.5 s and a little: gone
  ASSERT_TRUE(go);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(go->parent(), &pool->gameObject());
}

// A scene that shows many toasts keeps a few: a finished one is taken up by
// the next of its kind, with the new words and its own icon or the template's.
TEST_F(ToastTest, AFinishedToastIsTakenUpAgainByTheNextOfItsKind) {
  auto* pool = object("Pool")->addComponent<GameObjectPool>();
  step(1, kDt);
  Toast::Log("gold", "first", 1);
  Ref<GameObject> first(&shown().at(0)->gameObject());
  step(80, kDt);  // 1.6 s: back in the pool
  ASSERT_TRUE(first);
  ASSERT_FALSE(first->activeSelf());
  ASSERT_EQ(pool->listPoolGameObjects.size(), 1u);
  Toast::Log("no-such-icon", "second", 1);
  auto toasts = shown();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(&toasts[0]->gameObject(), first.get()) << "the same strip, not a new copy";
  EXPECT_TRUE(pool->listPoolGameObjects.empty());
  EXPECT_EQ(toasts[0]->text->text, "second");
  EXPECT_EQ(toasts[0]->Icon->sprite->path(), "uiItemIcon/star") << "the template's picture, not the last toast's";
  EXPECT_EQ(y(toasts[0]), 0);
  // A text-only toast does not take the icon toast's strip.
  Toast::Log("plain", 1);
  EXPECT_EQ(shown().size(), 2u);
  // Ten more one after the other: the strips that were ever on screen together
  // (the icon toast's, and two text ones while "plain" was still up), no more.
  for (int i = 0; i < 10; ++i) {
    Toast::Log("again " + std::to_string(i), 0.2f);
    step(40, kDt);
  }
  int strips = 0;
  for (const auto& root : world().scenes().activeScene().rootObjects())
    strips += static_cast<int>(root->getComponentsInChildren<ToastUI>(true).size());
  for (const auto& root : world().scenes().survivorScene().rootObjects())
    strips += static_cast<int>(root->getComponentsInChildren<ToastUI>(true).size());
  EXPECT_EQ(strips, 3);
}

TEST_F(ToastTest, WithoutAPoolAFinishedToastIsDestroyed) {
  Toast::Log("bye", 0.5f);
  Ref<GameObject> go(&shown().at(0)->gameObject());
  step(60, kDt);
  EXPECT_FALSE(go);
}

TEST_F(ToastTest, TheTemplateFollowsTheIconAndAMissingPictureKeepsTheTemplatesOwn) {
  Toast::Log("", "plain", 2);
  Toast::Log("gold", "rich", 2);
  Toast::Log("no-such-icon", "still shown", 2);
  auto toasts = shown();
  ASSERT_EQ(toasts.size(), 3u);
  EXPECT_FALSE(toasts[0]->Icon);  // the text-only template
  ASSERT_TRUE(toasts[1]->Icon);
  ASSERT_NE(toasts[1]->Icon->sprite, nullptr);
  EXPECT_EQ(toasts[1]->Icon->sprite->path(), "uiItemIcon/gold");
  EXPECT_EQ(toasts[1]->Icon->sprite->pivot(), (engine::Vector2{0.5f, 0.5f}));
  ASSERT_TRUE(toasts[2]->Icon);
  EXPECT_EQ(toasts[2]->Icon->sprite->path(), "uiItemIcon/star");
  EXPECT_EQ(toasts[2]->text->text, "still shown");
}

TEST_F(ToastTest, OnlyTheFirstHostLivesAndWithoutOneNothingIsShown) {
  engine::Template::load("vantrel/ToastHost")->instantiate();
  Toast* first = Toast::instance.get();
  step(2, kDt);
  EXPECT_EQ(Toast::instance.get(), first);
  EXPECT_EQ(world().scenes().survivorScene().rootObjects().size(), 1u);

  engine::Destroy(canvas);
  step(1, kDt);
  EXPECT_FALSE(Toast::instance);
  Toast::Log("lost", 2);
  EXPECT_TRUE(log().contains("Toast: no toast host, not shown: lost"));
}

TEST(ToastInTheFirstScene, TheHostIsOneOfTheSingletonsThatSurviveSceneLoads) {
  testing_support::freshGame();
  engine::World::current().scenes().loadScene("Boot");
  for (int i = 0; i < 120; ++i) engine::World::current().step(1.0f / 60.0f);  // Boot has moved on to the title
  ASSERT_TRUE(Toast::instance);
  EXPECT_EQ(Toast::instance->gameObject().scene(), &engine::World::current().scenes().survivorScene());
  EXPECT_NE(engine::World::current().scenes().activeScene().name(), "Boot");
  Toast::Log("hello", 2);
  EXPECT_EQ(Toast::instance->gameObject().getComponentsInChildren<ToastUI>().size(), 1u);
  testing_support::freshGame();
}

}  // namespace
