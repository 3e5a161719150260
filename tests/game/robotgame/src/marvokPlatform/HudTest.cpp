// The stage HUD's widgets: hearts, the star bar, enemy bars, the ammunition
// gauge and the score countdown.
#include "engine/core/RectTransform.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/robotgame/src/robotGameUI/BulletMagazine.hpp"
#include "game/robotgame/src/robotGameUI/HPBar.hpp"
#include "game/robotgame/src/robotGameUI/HPHearts.hpp"
#include "game/robotgame/src/robotGameUI/Start3Bar.hpp"
#include "game/robotgame/src/robotGameUI/uiLevelComplete.hpp"
#include "game/robotgame/src/robotGameUI/uiTextScoreCountDown.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "tests/game/robotgame/src/marvokPlatform/StageTest.hpp"

namespace stage_test {
namespace {

using engine::GameObject;

// Builds each HUD widget from bare UI objects, sets its fields or the GameData values it reads,
// and checks the texts, scales and active flags that result. Hearts change through direct calls to
// Init and updateShow, while the bars and the countdown need a step to take up a new value. Score
// and pause are static in GameData, so they are shared by whatever runs in the stage.
class HudTest : public StageTest {
 protected:
  GameObject* ui(const std::string& name, GameObject* parent = nullptr) {
    return world().createGameObject(name, parent ? &parent->transform() : nullptr, true);
  }
  HPHearts* hearts(AlignX align) {
    GameObject* row = ui("hearts");
    auto* h = row->addComponent<HPHearts>();
    h->alignX = align;
    h->loaderHeart = ui("loader", row);
    // The sample, grey and red hearts hang under the row and not under the loader, so the loader's
    // child count covers only the hearts that Init builds.
    h->imgHeart = ui("sample", row);
    GameObject* grey = ui("grey", row);
    grey->setActive(false);
    GameObject* red = ui("red", row);
    red->setActive(false);
    h->imgHeartGray = grey;
    h->imgHeartRed = red;
    return h;
  }
  int shown(HPHearts* h) {
    int n = 0;
    // A lost heart stays in the list and is only switched off, so the list's size does not tell
    // the HP.
    for (auto& r : h->listHeartRed) n += r->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(HudTest, HeartsShowTheHPLeftOverGreyPlaces) {
  HPHearts* h = hearts(AlignX::Left);
  h->Init(3);
  EXPECT_FALSE(h->imgHeart->activeSelf());
  ASSERT_EQ(h->listHeartRed.size(), 3u);
  EXPECT_EQ(h->listHeartRed[2]->rectTransform()->anchoredPosition().x, 104);
  EXPECT_EQ(h->loaderHeart->transform().childCount(), 6);  // a grey and a red per place
  EXPECT_EQ(shown(h), 3);
  h->HP = 2;
  h->updateShow();
  EXPECT_EQ(shown(h), 2);
  EXPECT_FALSE(h->listHeartRed[2]->activeSelf());
  // Each place adds its grey heart and then its red one, so the grey heart of place 2 is child 2 *
  // 2 = 4.
  EXPECT_TRUE(h->loaderHeart->transform().getChild(4)->gameObject().activeSelf());  // its grey heart stays
  h->HP = 0;
  h->updateShow();
  EXPECT_EQ(shown(h), 0);
}

TEST_F(HudTest, NoHeartsForNoHPAndACentredRowOfFive) {
  HPHearts* none = hearts(AlignX::Center);
  none->Init(0);
  EXPECT_TRUE(none->listHeartRed.empty());
  EXPECT_EQ(none->loaderHeart->transform().childCount(), 0);

  HPHearts* five = hearts(AlignX::Center);
  five->Init(5);
  // Centring moves the loader, not the single hearts. With places 52 apart, five hearts span 4 *
  // 52 = 208, and half of that to the left is -104.
  EXPECT_EQ(five->loaderHeart->rectTransform()->anchoredPosition().x, -104);
  HPHearts* left = hearts(AlignX::Left);
  left->Init(5);
  EXPECT_EQ(left->loaderHeart->rectTransform()->anchoredPosition().x, 0);
}

TEST_F(HudTest, StarsLightAtTheirThresholdsAndStayLit) {
  struct Case {
    float value;
    int star;
  };
  GameObject* go = ui("bar");
  auto* bar = go->addComponent<Start3Bar>();
  const engine::Material* grey = engine::Material::load("materials/Grey");
  GameObject* stars[3];
  for (int i = 0; i < 3; ++i) {
    stars[i] = ui("star", go);
    stars[i]->addComponent<engine::Image>()->material = grey;
  }
  bar->Star1 = stars[0];
  bar->Star2 = stars[1];
  bar->Star3 = stars[2];
  bar->bar = ui("fill", go);
  step();
  // The order matters: the value falls to 0.1 only after all three stars are lit, which shows that
  // the fill shrinks again while the star count stays at 3.
  for (const Case c : {Case{0.29f, 0}, Case{2.0f / 3.0f, 2}, Case{29.0f / 30.0f, 2}, Case{1.0f, 3}, Case{0.1f, 3}}) {
    bar->value = c.value;
    step();
    EXPECT_EQ(bar->star, c.star) << c.value;
    EXPECT_FLOAT_EQ(bar->bar->transform().localScale().x, c.value);
  }
  for (GameObject* s : stars) EXPECT_EQ(s->getComponent<engine::Image>()->material, nullptr);  // none turned grey again
}

TEST_F(HudTest, AnEnemyBarShowsItsShareAndAReusedBarStartsFull) {
  GameObject* go = ui("bar");
  auto* bar = go->addComponent<HPBar>();
  bar->barGreen = ui("green", go);
  step();
  EXPECT_FLOAT_EQ(bar->barGreen->transform().localScale().x, 1);
  bar->value = 1.0f / 3.0f;
  step();
  EXPECT_FLOAT_EQ(bar->barGreen->transform().localScale().x, 1.0f / 3.0f);
}

TEST_F(HudTest, TheScoreCountsDownFiftyASecondNeverBelowZeroAndNotWhilePaused) {
  GameObject* go = ui("score");
  auto* text = go->addComponent<engine::Text>();
  auto* score = go->addComponent<uiTextScoreCountDown>();
  score->textScore = text;
  GameData::scoreLevel = 9999;
  step();
  run(2);
  // The single step before the run counts too: 121 frames at 50 / 60 points each take off 100.83.
  EXPECT_NEAR(GameData::scoreLevel, 9999 - 100 - 50.0f / 60.0f, 0.05f);
  EXPECT_EQ(text->text, std::to_string(static_cast<int>(GameData::scoreLevel)));
  GameData::pause = true;
  const float held = GameData::scoreLevel;
  run(3);
  EXPECT_EQ(GameData::scoreLevel, held);
  GameData::pause = false;
  GameData::scoreLevel = 20;
  // 20 points are used up in 0.4 s; without the stop at zero the rest of the second would bring
  // the score to -30.
  run(1);
  EXPECT_EQ(GameData::scoreLevel, 0);
  EXPECT_EQ(text->text, "0");
}

TEST_F(HudTest, TheCompletionPanelPausesAndShowsTheScoreAndTheTotal) {
  GameData::data = std::make_unique<GameDataRobotGame>();
  GameData::data->UpdateNewProperty(GameData::levelMax);
  GameData::data->listScoreLevel[1] = 5000;
  GameData::data->listScoreLevel[2] = 8123;
  GameData::scoreLevel = 8123.9f;
  GameObject* go = ui("panel");
  // Kept inactive until both texts are assigned, because the panel fills them as it is switched
  // on; the checks follow without a step.
  go->setActive(false);
  auto* panel = go->addComponent<uiLevelComplete>();
  panel->textScore = ui("score", go)->addComponent<engine::Text>();
  panel->textTotalScore = ui("total", go)->addComponent<engine::Text>();
  go->setActive(true);
  EXPECT_TRUE(GameData::pause);
  // The fraction is cut off, not rounded: 8123.9 shows as 8123. The total adds the stored level
  // scores, 5000 + 8123.
  EXPECT_EQ(panel->textScore->text, "8123");
  EXPECT_EQ(panel->textTotalScore->text, "13123");
}

TEST_F(HudTest, TheMagazineRefillsARoundAtATime) {
  GameObject* go = ui("magazine");
  auto* m = go->addComponent<BulletMagazine>();
  m->barGray = ui("grey", go);
  m->barColor = ui("colour", go);
  step();
  EXPECT_FLOAT_EQ(m->perBulletPersent, 1.0f / 3.0f);
  // Asking also spends a round, so three calls in the same frame empty the magazine and the fourth
  // is refused.
  EXPECT_TRUE(m->isFireEnable());
  EXPECT_TRUE(m->isFireEnable());
  EXPECT_TRUE(m->isFireEnable());
  EXPECT_FALSE(m->isFireEnable());
  EXPECT_EQ(m->bulletCount, 0);
  run(1.2f);  // 0.3 of the bar a second: one round back after 1.11 s
  // 1.2 s refill about 0.36 of the bar, past the first third but short of the second at 0.67. The
  // grey bar shows this running value, not whole rounds.
  EXPECT_EQ(m->bulletCount, 1);
  EXPECT_NEAR(m->barGray->transform().localScale().x, m->value, 1e-6);
}

}  // namespace
}  // namespace stage_test
