// The developer scenes: each one loads and runs a few hundred frames with no
// error or warning in the log, and the robot game's testers do what their
// keys say (every bullet kind fired, the boomerang thrown, back and hitting).
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/DevClickLogger.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/Keyboard.hpp"
#include "game/robotgame/src/devTools/BoomerangTester.hpp"
#include "game/robotgame/src/devTools/BulletTester.hpp"
#include "tests/support/GameTest.hpp"
#include "tests/support/SceneDriving.hpp"

namespace {

using engine::Key;

// Every scene whose name starts with "Dev"; a new one is tested without
// being listed here.
std::vector<std::string> developerScenes() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(GRENDIVAR_CONTENT_DIR) + "/scenes")) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".json" && stem.rfind("Dev", 0) == 0) names.push_back(stem);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class DevScenesTest : public testing_support::SceneDriving<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    app::registerAppTypes(engine::TypeRegistry::global());  // DevUiTest's click logger
  }
  void expectQuietLog(const std::string& scene) {
    for (const auto& line : log().lines)
      EXPECT_TRUE(line.level != engine::LogLevel::Error && line.level != engine::LogLevel::Warning)
          << scene << ": " << line.text;
  }
};

TEST_F(DevScenesTest, EveryDeveloperSceneLoadsAndRunsWithoutAnErrorLine) {
  const std::vector<std::string> scenes = developerScenes();
  for (const char* known : {"DevBoomerang", "DevBullets", "DevKit", "DevPointer", "DevPool", "DevUiTest"})
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), known), scenes.end()) << known;
  for (const std::string& scene : scenes) {
    freshGame();
    app::registerAppTypes(engine::TypeRegistry::global());
    log().lines.clear();
    load(scene);
    step(300);
    expectQuietLog(scene);
  }
}

TEST_F(DevScenesTest, EveryBulletKeyFiresItsKind) {
  load("DevBullets");
  BulletTester* t = driver<BulletTester>();
  ASSERT_TRUE(t);
  struct Case {
    Key key;
    const char* name;
  };
  const Case cases[] = {{Key::Digit1, "Bomb"},
                        {Key::Digit2, "BulletEnemy2"},
                        {Key::Digit3, "BulletEnemyRound"},
                        {Key::Digit4, "BulletPlayerShot"},
                        {Key::Digit5, "BulletPlayerCannon"},
                        {Key::Digit6, "FailDownBomb"}};
  for (const Case& c : cases) {
    const int before = t->inFlight(c.name);
    tap(c.key);
    EXPECT_EQ(t->lastFired(), c.name);
    EXPECT_EQ(t->inFlight(c.name), before + 1) << c.name;
  }
  EXPECT_EQ(log().count("DevBullets: fired BulletPlayerCannon"), 1);
  const float aim = t->aim();
  tap(Key::UpArrow);
  tap(Key::UpArrow);
  tap(Key::DownArrow);
  EXPECT_FLOAT_EQ(t->aim(), aim + 5);
  step(600);  // everything lands, bursts or leaves; nothing complains
  expectQuietLog("DevBullets");
}

TEST_F(DevScenesTest, TheBoomerangGoesOutHitsAndComesBackToTheHand) {
  load("DevBoomerang");
  BoomerangTester* t = driver<BoomerangTester>();
  ASSERT_TRUE(t);
  tap(Key::K);
  ASSERT_TRUE(t->flying());
  EXPECT_EQ(t->throws, 1);
  tap(Key::Space);  // one at a time, as the robot throws it
  EXPECT_EQ(t->throws, 1);
  for (int i = 0; i < 600 && t->returns == 0; ++i) step(1);
  EXPECT_EQ(t->returns, 1);
  EXPECT_GE(t->hits, 1);  // the targets stand in its way
  tap(Key::F);
  EXPECT_EQ(t->face, -1);
  tap(Key::K);
  EXPECT_EQ(t->throws, 2);
  expectQuietLog("DevBoomerang");
}

}  // namespace
