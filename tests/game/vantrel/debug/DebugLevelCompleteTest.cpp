// With isDebug on, the panel's level-complete button finishes the board as
// if it had been won: the next level unlocks in memory, nothing is saved,
// and a new start of the game begins with fresh progress.
#include <filesystem>

#include <gtest/gtest.h>

#include "game/robotgame/src/GameDataRobotGame.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "tests/game/vantrel/debug/DebugPanelTest.hpp"

namespace {

using debug_test::DebugPanelTest;

TEST_F(DebugPanelTest, AThrowAwayGameUnlocksInMemoryAndARestartBeginsFresh) {
  boot({"isDebug", "isDebugUIShow"}, 3);
  ASSERT_EQ(world().scenes().activeScene().name(), "Main");
  GameData::levelCurrent = 0;
  GameManager::instance->LoadScene("AssembleRobotScene");
  for (int i = 0; i < 400 && GameManager::instance->isChangingScene; ++i) step();
  ASSERT_EQ(world().scenes().activeScene().name(), "AssembleRobotScene");
  engine::GameObject* completePanel = world().scenes().activeScene().find("Canvas/LevelComplete");
  ASSERT_NE(completePanel, nullptr);
  EXPECT_FALSE(completePanel->activeInHierarchy());

  press("DebugCanvas/ButtonTestUIHideShow");
  press("DebugCanvas/UIGameTestUI/LevelComplete");
  step();
  EXPECT_TRUE(completePanel->activeInHierarchy());
  ASSERT_TRUE(GameData::data);
  EXPECT_EQ(GameData::data->levelUnlock, 1);
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "Grendivar-v2.save"));
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "Grendivar-v2-temp.save"));

  // A new process on the same data folder.
  freshGame();
  boot({"isDebug"}, 3);
  ASSERT_TRUE(GameData::data);
  EXPECT_EQ(GameData::data->levelUnlock, 0);
  freshGame();
  boot({}, 3);
  ASSERT_TRUE(GameData::data);
  EXPECT_EQ(GameData::data->levelUnlock, 0);
}

}  // namespace
