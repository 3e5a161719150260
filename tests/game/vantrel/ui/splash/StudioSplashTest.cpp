// The studio splash: the bitmap's cells, where and how big their images
// stand, that it holds the start-up for under a second and only when asked,
// and the phone logo that the Web build hides.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Application.hpp"
#include "game/vantrel/core/AlwaysLoadScene.hpp"
#include "game/vantrel/ui/splash/StudioSplash.hpp"
#include "tests/support/GameTest.hpp"

namespace {

using Cell = StudioSplash::Cell;

std::string cells(const std::vector<Cell>& v) {
  std::string out;
  for (const Cell& c : v) out += std::string(1, c.key) + std::to_string(c.column) + "," + std::to_string(c.row) + " ";
  return out;
}

TEST(StudioSplashBitmapTest, SetCellsAreEveryCharacterButDotsAndSpaces) {
  struct Case {
    const char* text;
    const char* want;
    int columns, rows;
  };
  for (const Case& c : {Case{"#.\n.o\n", "#0,0 o1,1 ", 2, 2},
                        Case{"#.\r\n.o", "#0,0 o1,1 ", 2, 2},          // Windows line ends, no last newline
                        Case{"..#\n\n#\n\n\n", "#2,0 #0,2 ", 3, 3},  // an empty row inside counts, trailing ones do not
                        Case{"   \n ..", "", 3, 2},
                        Case{"", "", 0, 0}}) {
    SCOPED_TRACE(c.text);
    int columns = -1, rows = -1;
    EXPECT_EQ(cells(StudioSplash::parseBitmap(c.text, columns, rows)), c.want);
    EXPECT_EQ(columns, c.columns);
    EXPECT_EQ(rows, c.rows);
  }
}

class StudioSplashTest : public testing_support::GameTest {
 protected:
  std::string activeScene() { return world().scenes().activeScene().name(); }
  StudioSplash* splash() {
    engine::Scene* boot = world().scenes().getSceneByName("Boot");
    engine::GameObject* go = boot ? boot->find("StudioSplash") : nullptr;
    return go ? go->getComponent<StudioSplash>() : nullptr;
  }
};

TEST_F(StudioSplashTest, UnaskedTheStartGoesToTheTitleAsItAlwaysDid) {
  world().scenes().loadScene("Boot");
  step();
  ASSERT_NE(splash(), nullptr);
  EXPECT_TRUE(splash()->cells().empty());
  EXPECT_FALSE(AlwaysLoadScene::isHeld());
  EXPECT_FALSE(world().scenes().getSceneByName("Boot")->find("StudioSplash/SplashCamera")->activeInHierarchy());
  step();
  EXPECT_EQ(activeScene(), "Main");
}

TEST_F(StudioSplashTest, TheMarkHasOneImagePerSetCellHalfAUnitApartAtScaleZeroFortyFive) {
  StudioSplash::enabled = true;
  world().scenes().loadScene("Boot");
  step();
  StudioSplash* s = splash();
  ASSERT_NE(s, nullptr);
  int columns = 0, rows = 0;
  const std::vector<Cell> set = StudioSplash::parseBitmap(s->bitmap->text(), columns, rows);
  ASSERT_EQ(s->cells().size(), set.size());
  ASSERT_GT(set.size(), 100u);
  // Every cell stands on the half-unit grid centred on the splash.
  for (size_t i = 0; i < set.size(); ++i) {
    engine::Vector3 p = s->cells()[i]->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, (set[i].column - (columns - 1) / 2.0f) * 0.5f);
    EXPECT_FLOAT_EQ(p.y, ((rows - 1) / 2.0f - set[i].row) * 0.5f);
  }
  // Each character has its own image.
  const std::string keys = s->cellKeys;
  for (size_t i = 0; i < set.size(); ++i)
    EXPECT_EQ(s->cells()[i]->sprite, s->cellSprites[keys.find(set[i].key)]) << i;
  step(40);  // the sweep is over: every cell at its size
  for (const auto& c : s->cells()) EXPECT_NEAR(c->transform().localScale().x, 0.45f, 1e-5f);
}

TEST_F(StudioSplashTest, ItHoldsTheTitleForUnderASecondAndGoesWithTheFirstScene) {
  StudioSplash::enabled = true;
  world().scenes().loadScene("Boot");
  int frames = 0;
  while (frames < 120 && (world().scenes().getSceneByName("Main") == nullptr)) {
    step();
    ++frames;
    if (frames == 50) {
      EXPECT_EQ(activeScene(), "Boot");
    }
  }
  EXPECT_EQ(activeScene(), "Main");
  // About a second at 60 frames a second, and not less than the show time.
  EXPECT_GE(frames, 57);
  EXPECT_LE(frames, 62);
  EXPECT_EQ(world().scenes().getSceneByName("Boot"), nullptr);
}

TEST_F(StudioSplashTest, APhoneShowsThePhoneLogoAndTheWebBuildHidesIt) {
  struct Case {
    engine::RuntimePlatform platform;
    bool shown;
  };
  for (const Case& c : {Case{engine::RuntimePlatform::Android, true}, Case{engine::RuntimePlatform::Linux, true},
                        Case{engine::RuntimePlatform::Web, false}}) {
    SCOPED_TRACE(engine::runtimePlatformName(c.platform));
    freshGame();
    engine::Application::setPlatform(c.platform);
    StudioSplash::enabled = true;
    world().scenes().loadScene("Boot");
    step(2);
    engine::GameObject* logo = world().scenes().getSceneByName("Boot")->find("StudioSplash/PhoneLogo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->activeInHierarchy(), c.shown);
  }
}

TEST_F(StudioSplashTest, ABadBitmapLetsTheTitleComeAtOnceWithALogLine) {
  StudioSplash::enabled = true;
  engine::GameObject* go = world().createGameObject("Splash");
  auto* s = go->addComponent<StudioSplash>();
  AlwaysLoadScene::LoadLogin();  // asked while held: waits
  EXPECT_TRUE(AlwaysLoadScene::isHeld());
  step();  // Start: no bitmap
  EXPECT_TRUE(s->isDone());
  EXPECT_FALSE(AlwaysLoadScene::isHeld());
  bool said = false;
  for (const auto& l : log().lines) said |= l.text == "StudioSplash: no bitmap; the title comes at once";
  EXPECT_TRUE(said);
  step();
  EXPECT_EQ(activeScene(), "Main");
}

}  // namespace
