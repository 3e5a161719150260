// The assembly scene's manager: the score's start, and what completing the
// board writes into the progress record and the save file.
#include <gtest/gtest.h>

#include "game/robotgame/scenes/board/AssembleRobotSceneManager.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/data/GameDataBase.hpp"
#include "tests/game/robotgame/src/assemble/BoardTest.hpp"

namespace {

class CompletionTest : public board_test::BoardTest {
 protected:
  // The panel is assigned before the step because the manager hides it as the scene starts.
  // Callers get a manager whose start has already run.
  AssembleRobotSceneManager* manager() {
    panel = world().createGameObject("uiLevelComplete");
    auto* m = world().createGameObject("Manager")->addComponent<AssembleRobotSceneManager>();
    m->uiLevelComplete = panel;
    step();
    return m;
  }
  engine::GameObject* panel = nullptr;
};

TEST_F(CompletionTest, SceneStartSetsTheScoreUnpausesAndHidesThePanel) {
  // Both values are set wrong on purpose, so the scene start has to overwrite them.
  GameData::pause = true;
  GameData::scoreLevel = 12;
  manager();
  EXPECT_EQ(GameData::scoreLevel, 9999);
  EXPECT_FALSE(GameData::pause);
  EXPECT_FALSE(panel->activeSelf());
}

// The unlock count rises only when the level just finished equals it: 0 with 0 gives 1, while 0
// with 5 stays 5. At 11 with 11 the line is logged but the count stays 11. Scores lose their
// fraction (9731.8 becomes 9731) and replace the stored one only when better, so 9500.5 beats 9000
// but 9500 leaves 9600 alone.
TEST_F(CompletionTest, CompletionUnlocksKeepsTheBetterWholeScoreSavesAndShowsThePanel) {
  struct Case {
    const char* what;
    int levelCurrent, levelUnlock, storedScore;
    float score;
    int wantUnlock, wantScore;
    bool unlockLine;
  } cases[] = {
      {"first time", 0, 0, 0, 9731.8f, 1, 9731, true},
      {"replay, better", 0, 5, 9000, 9500.5f, 5, 9500, false},
      {"replay, worse", 0, 5, 9600, 9500, 5, 9600, false},
      {"replay, equal", 0, 5, 9500, 9500, 5, 9500, false},
      {"already at the last but one level", 11, 11, 0, 100.99f, 11, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from a fresh game, with the log and the save file emptied, so the line and
    // the record found below can only come from this case.
    freshGame();
    log().lines.clear();
    std::filesystem::remove(dataDir() / "Grendivar-v2.save");
    GameData::data = std::make_unique<GameDataRobotGame>();
    GameData::data->UpdateNewProperty(GameData::levelMax);
    GameData::data->levelUnlock = c.levelUnlock;
    GameData::data->listScoreLevel[static_cast<size_t>(c.levelCurrent)] = c.storedScore;
    GameData::levelCurrent = c.levelCurrent;
    manager();
    // The score must be set after manager(), since the scene start puts it back to 9999.
    GameData::scoreLevel = c.score;
    GameEventRobotGame::OnLevelComplete.raise(nullptr);

    EXPECT_EQ(GameData::data->levelUnlock, c.wantUnlock);
    EXPECT_EQ(GameData::data->listScoreLevel[static_cast<size_t>(c.levelCurrent)], c.wantScore);
    // The logged unlock count is the one from before the raise.
    EXPECT_EQ(log().contains("AssembleRobotSceneManager 解锁下一关 levelCurrent:" + std::to_string(c.levelCurrent) +
                             " levelUnlock:" + std::to_string(c.levelUnlock)),
              c.unlockLine);
    EXPECT_TRUE(panel->activeSelf());
    // The save is read back to show that completion wrote it, not merely changed the record in
    // memory.
    auto saved = GameDataBase::LoadData(GameData::gameName);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->levelUnlock, c.wantUnlock);
    EXPECT_EQ(saved->listScoreLevel[static_cast<size_t>(c.levelCurrent)], c.wantScore);
    EXPECT_EQ(saved->listStartLevel, std::vector<int>(14, 0));  // the board has no stars
  }
}

// The event is static and outlives the scene. A handler left behind would be called on a destroyed
// manager at the next completion.
TEST_F(CompletionTest, LeavingTheSceneRemovesTheHandler) {
  AssembleRobotSceneManager* m = manager();
  EXPECT_EQ(GameEventRobotGame::OnLevelComplete.count(), 1u);
  engine::Destroy(&m->gameObject());
  step();
  EXPECT_EQ(GameEventRobotGame::OnLevelComplete.count(), 0u);
}

// No record is made here beforehand, so one must exist by the time the handler writes level 0's
// result.
TEST_F(CompletionTest, ABoardStartedWithoutTheTitleStillHasARecordToWrite) {
  manager();
  GameData::scoreLevel = 5000;
  GameEventRobotGame::OnLevelComplete.raise(nullptr);
  ASSERT_TRUE(GameData::data);
  EXPECT_EQ(GameData::data->levelUnlock, 1);
  EXPECT_EQ(GameData::data->listScoreLevel[0], 5000);
}

}  // namespace
