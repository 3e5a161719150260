/*
 * Tests of single UI widgets: a cooling button, a cool-down overlay, the gold counter, the boss
 * portrait, the floating item text and the radar mesh. A test builds its objects under one shared
 * canvas, sets the widget's public fields by hand and then lets time pass with step(), mostly with
 * an explicit frame time, so durations are frame counts times that time. Results are read back
 * from the engine components the widget drives, such as a mask, image, text or mesh. The wiring
 * has to come before the step that first uses it.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Asset.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIMeshRenderer.hpp"
#include "game/robotgame/src/GameDataRobotGame.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/ui/radarMap/RadarMapDraw.hpp"
#include "game/vantrel/ui/inGame/ButtonCooling.hpp"
#include "game/vantrel/ui/inGame/ImageColdDown.hpp"
#include "game/vantrel/ui/inGame/TextItemGotten.hpp"
#include "game/vantrel/ui/inGame/UIBossInfo.hpp"
#include "game/vantrel/ui/inGame/UIGold.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class WidgetTest : public kit_test::KitTest {
 protected:
  GameObject* ui(const std::string& name) {
    // The canvas is made on the first call and reused, so the objects of one test are siblings
    // under the same parent.
    if (!canvas) canvas = object("Canvas", nullptr, true)->addComponent<engine::Canvas>();
    return object(name, &canvas->transform(), true);
  }
  engine::Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, ACoolingButtonRevealsItsFaceFromTheBottomUp) {
  GameObject* button = ui("Dash");
  auto* face = button->addComponent<engine::Image>();
  auto* mask = ui("Mask")->addComponent<engine::RectMask>();
  // Three different values in x, y and z, so that an animation overwriting the whole padding or
  // swapping two insets shows up in the checks at the end.
  mask->padding = {1, 2, 3, 0};
  auto* cooling = button->addComponent<ButtonCooling>();
  cooling->ButtonDashMask = mask;
  step();
  cooling->startCooling();
  EXPECT_TRUE(cooling->cooling);
  EXPECT_FALSE(face->enabled());
  step(1, 0.02f);
  EXPECT_GT(mask->top(), 100);  // most of the face still covered
  float last = mask->top();
  // With the frame above, the loop reaches 0.52 s. The cover may stand still but not grow, and
  // cooling must last at least through f = 21, which is 23 frames or 0.46 s after the start.
  for (int f = 0; f < 25; ++f) {
    step(1, 0.02f);
    EXPECT_LE(mask->top(), last);
    last = mask->top();
    if (f < 22) {
      EXPECT_TRUE(cooling->cooling);
    }
  }
  EXPECT_EQ(mask->top(), 0);
  EXPECT_EQ(cooling->_js, 140);
  EXPECT_FALSE(cooling->cooling);
  EXPECT_TRUE(face->enabled());
  EXPECT_EQ(mask->padding.x, 1);  // the other insets are kept
  EXPECT_EQ(mask->padding.y, 2);
  EXPECT_EQ(mask->padding.z, 3);
}

class ColdDownTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    GameObject* go = ui("Bomb");
    image = go->addComponent<engine::Image>();
    // Opaque and uneven in its channels, so that a fade of the alpha can be told from a change of
    // the colour.
    image->color = {0.9f, 0.5f, 0.2f, 1};
    button = go->addComponent<engine::Button>();
    overlay = ui("Veil")->addComponent<engine::Image>();
    cold = go->addComponent<ImageColdDown>();
    cold->imageGray = overlay;
    cold->materialGray = engine::Material::load("materials/Grey");
    step();
  }
  engine::Image *image = nullptr, *overlay = nullptr;
  engine::Button* button = nullptr;
  ImageColdDown* cold = nullptr;
};

TEST_F(ColdDownTest, TheOverlayFillsOverTheCoolDownAndTheButtonComesBackInTheFirstFrameAtZero) {
  EXPECT_FALSE(overlay->enabled());
  cold->ColdDownStart();
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(image->isGrey());
  EXPECT_FLOAT_EQ(image->color.a, 0.3f);
  EXPECT_FLOAT_EQ(image->color.r, 0.9f);  // the colour itself is kept
  EXPECT_TRUE(overlay->enabled());
  EXPECT_EQ(overlay->fillAmount, 0);

  int frames = 0;
  bool halfSeen = false;
  // The limit of 100 frames ends the loop if the button does not come back; the check for about 60
  // frames then fails instead of the test hanging.
  while (!button->interactable && frames < 100) {
    // Read before the step, to show that the button returns in the very frame in which the counter
    // passes from above zero to zero or below.
    float before = cold->coldDownTimeSpacejs;
    step(1, 1.0f / 60.0f);
    ++frames;
    if (!halfSeen && overlay->fillAmount >= 0.5f) {
      halfSeen = true;
      // One and a half frames of tolerance: the half may be reached in frame 29, 30 or 31.
      EXPECT_NEAR(frames / 60.0f, 0.5f, 1.5f / 60.0f);
    }
    if (button->interactable) {
      EXPECT_GT(before, 0);
      EXPECT_LE(cold->coldDownTimeSpacejs, 0);
    } else {
      EXPECT_GT(cold->coldDownTimeSpacejs, 0);
    }
  }
  EXPECT_TRUE(halfSeen);
  EXPECT_NEAR(frames, 60, 1);
  EXPECT_FALSE(image->isGrey());
  EXPECT_EQ(image->color.a, 1);
  EXPECT_FALSE(overlay->enabled());
}

TEST_F(ColdDownTest, StartingAgainRestartsTheCount) {
  cold->ColdDownStart();
  step(40, 1.0f / 60.0f);
  cold->ColdDownStart();
  // 80 frames since the first start would be past the end of a 60-frame cool-down. The button is
  // still locked and the fill is 40/60, so the second start counted from zero.
  step(40, 1.0f / 60.0f);
  EXPECT_FALSE(button->interactable);
  EXPECT_NEAR(overlay->fillAmount, 40 / 60.0f, 1e-3);
  // 61 frames since the restart, one more than the nominal 60 to leave room for rounding.
  step(21, 1.0f / 60.0f);
  EXPECT_TRUE(button->interactable);
}

TEST_F(WidgetTest, TheGoldCounterFollowsTheProgressRecordOnlyOnceThereIsOne) {
  GameObject* go = ui("Gold");
  auto* text = go->addComponent<engine::Text>();
  text->setText("--");
  auto* gold = go->addComponent<UIGold>();
  gold->textGold = text;
  // 1.2 s pass before the test supplies a record, more than two refresh intervals, and the
  // placeholder must survive them.
  step(60, 0.02f);
  EXPECT_EQ(text->text, "--");

  GameData::data = std::make_unique<GameDataRobotGame>();
  GameData::data->gold = 42;
  step(1, 0.02f);  // the half second has long passed: at once
  EXPECT_EQ(text->text, "42");
  GameData::data->gold = 43;
  step(20, 0.02f);  // 0.4 s: not yet
  EXPECT_EQ(text->text, "42");
  step(6, 0.02f);
  EXPECT_EQ(text->text, "43");

  go->setActive(false);
  GameData::data->gold = 50;
  // No step follows before the check, so the refresh has to happen during the activation itself
  // and not in a later frame.
  go->setActive(true);  // shown again: at once
  EXPECT_EQ(text->text, "50");
}

TEST_F(WidgetTest, TheBossPortraitFliesThroughAndDestroysItself) {
  GameObject* go = ui("BossInfo");
  auto* img = go->addComponent<engine::Image>();
  auto* boss = go->addComponent<UIBossInfo>();
  boss->ImageBoss = img;
  // The portrait destroys its own object, so a Ref is kept that turns false then; the raw pointer
  // could not tell.
  Ref<GameObject> alive(go);
  step();
  boss->SetUp("EnemyBoss");
  ASSERT_NE(img->sprite, nullptr);
  EXPECT_EQ(img->sprite->path(), "image/EnemyBoss");
  auto y = [&] { return go->transform().localPosition().y; };
  EXPECT_EQ(y(), -1200);
  struct Mark {
    int frame;  // at 50 frames per second
    float y;
  };
  int at = 0;
  // Marks are absolute frames, so each step covers the difference: 25, 15, 50 and 49 frames. A y
  // of 0 is no exact target but means somewhere between -50 and 50.
  for (Mark m : {Mark{25, -50}, Mark{40, -50}, Mark{90, 0}, Mark{139, 50}}) {
    step(m.frame - at, 0.02f);
    at = m.frame;
    if (m.y == 0) {
      EXPECT_GT(y(), -50);  // drifting up
      EXPECT_LT(y(), 50);
    } else {
      EXPECT_NEAR(y(), m.y, 0.1) << "at " << m.frame * 0.02f << " s";
    }
  }
  step(164 - at, 0.02f);  // 3.28 s: nearly out at the top
  ASSERT_TRUE(alive);
  EXPECT_GT(y(), 1000);
  step(2, 0.02f);
  EXPECT_FALSE(alive);
}

TEST_F(WidgetTest, ABossWithoutAPortraitKeepsThePictureAndStillFlies) {
  GameObject* go = ui("BossInfo");
  auto* img = go->addComponent<engine::Image>();
  img->sprite = engine::Sprite::load("uiItemIcon/star");
  auto* boss = go->addComponent<UIBossInfo>();
  boss->ImageBoss = img;
  Ref<GameObject> alive(go);
  boss->SetUp("NoSuchBoss");
  EXPECT_EQ(img->sprite->path(), "uiItemIcon/star");
  step(25, 0.02f);
  EXPECT_NEAR(go->transform().localPosition().y, -50, 1e-3);
  // 175 frames or 3.5 s in total, beyond the 3.32 s by which the flight in the test above has
  // ended.
  step(150, 0.02f);
  EXPECT_FALSE(alive);
}

TEST_F(WidgetTest, AnItemTextFloatsFortyUnitsUpAndStays) {
  GameObject* go = ui("PlusOne");
  go->transform().setLocalPosition({5, 100, 0});
  auto* text = go->addComponent<TextItemGotten>();
  text->init();
  step(25, 0.02f);
  EXPECT_GT(go->transform().localPosition().y, 100);
  step(30, 0.02f);
  // After 1.1 s the end point is compared exactly, so the movement must land on 140 without a
  // rounding rest and leave x alone.
  EXPECT_EQ(go->transform().localPosition(), (Vector3{5, 140, 0}));
  EXPECT_TRUE(go->activeSelf());
}

class RadarTest : public WidgetTest {
 protected:
  // Returns before any frame has run, so that a test can still set the scale that the first step
  // will use.
  RadarMapDraw* radar() {
    GameObject* go = ui("Radar");
    renderer = go->addComponent<engine::UIMeshRenderer>();
    auto* r = go->addComponent<RadarMapDraw>();
    return r;
  }
  engine::UIMeshRenderer* renderer = nullptr;
};

TEST_F(RadarTest, FiveTensAtScaleOneDrawARegularPentagonWithOneCornerUp) {
  RadarMapDraw* r = radar();
  r->scale = 1;
  step();
  const engine::Mesh& m = renderer->mesh();
  ASSERT_EQ(m.vertices.size(), 6u);
  EXPECT_EQ(m.vertices[0], (Vector3{0, 0, 0}));
  EXPECT_NEAR(m.vertices[5].x, 0, 1e-4);  // the last corner points straight up
  EXPECT_NEAR(m.vertices[5].y, 10, 1e-4);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NEAR(m.vertices[static_cast<size_t>(k)].magnitude(), 10, 1e-4);
    float deg = std::atan2(m.vertices[static_cast<size_t>(k)].y, m.vertices[static_cast<size_t>(k)].x) * 180 / 3.14159265f;
    float expected = 90 + 72.0f * static_cast<float>(k);  // anticlockwise from straight up
    // atan2 gives -180 to 180 while expected runs from 162 to 450. Corner 2 lies at -126 against
    // 234; adding 720 and taking the remainder makes that 0. A tiny negative error ends just below
    // 360, hence the two accepted ends.
    float diff = std::fmod(deg - expected + 720.0f, 360.0f);
    EXPECT_TRUE(diff < 1e-3 || diff > 360 - 1e-3) << "corner " << k << " at " << deg;
  }
  // Each triangle starts at the centre and names the higher corner first, which winds clockwise as
  // the corners run anticlockwise. The last one joins corner 1 to corner 5 and closes the fan.
  EXPECT_EQ(m.triangles, (std::vector<int>{0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 5, 4, 0, 1, 5}));
  ASSERT_EQ(m.uv.size(), 6u);
  EXPECT_EQ(m.uv[0], (engine::Vector2{0, 1}));
  EXPECT_NEAR(m.uv[1].x, -std::sin(72 * 3.14159265f / 180), 1e-5);
  EXPECT_NEAR(m.uv[1].y, std::cos(72 * 3.14159265f / 180), 1e-5);
  ASSERT_EQ(m.tangents.size(), 6u);
  EXPECT_EQ(m.tangents[3], (engine::Vector4{0, 1, 0, -1}));
  EXPECT_EQ(m.normals.size(), 6u);
  EXPECT_FLOAT_EQ(r->allAngle, 72);

  r->element[4] = 0;  // the top corner is pulled into the centre on the next frame
  step();
  EXPECT_NEAR(renderer->mesh().vertices[5].magnitude(), 0, 1e-6);
  EXPECT_NEAR(renderer->mesh().vertices[1].magnitude(), 10, 1e-4);
  EXPECT_EQ(renderer->mesh().uv[5], m.uv[5]);  // uvs stay as built
}

TEST_F(RadarTest, AScaleLeftAtZeroCollapsesAfterTheFirstFrame) {
  RadarMapDraw* r = radar();
  EXPECT_EQ(r->scale, 0);
  step();
  for (const Vector3& v : renderer->mesh().vertices) EXPECT_EQ(v.magnitude(), 0);
  EXPECT_EQ(r->sideLength, 0);
}

TEST_F(RadarTest, ValuesAddedAtRunTimeRebuildTheFanAndTooFewDrawNothing) {
  RadarMapDraw* r = radar();
  r->scale = 2;
  step();
  r->element = {1, 2, 3, 4, 5, 6};
  step();
  EXPECT_EQ(renderer->mesh().vertices.size(), 7u);
  EXPECT_EQ(renderer->mesh().triangles.size(), 18u);
  // A corner lies at its value times the scale: 6 * 2 = 12.
  EXPECT_NEAR(renderer->mesh().vertices[6].magnitude(), 12, 1e-4);
  r->element = {1, 2};
  step();
  r->SetVertices();
  EXPECT_TRUE(renderer->mesh().vertices.empty());
  EXPECT_TRUE(log().contains("needs at least three values"));
}

}  // namespace
