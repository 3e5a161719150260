// The assembly scene as the game ships it, played with the mouse: the
// claws, the part files, the template and the panel wired together.
#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/Mouse.hpp"
#include "game/robotgame/scenes/board/AssembleRobotSceneManager.hpp"
#include "game/robotgame/src/assemble/AssembleRobot.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/data/GameDataBase.hpp"
#include "tests/game/robotgame/src/assemble/BoardTest.hpp"
#include "tests/game/robotgame/src/assemble/ScenePlay.hpp"

namespace {

class BoardSceneTest : public board_test::BoardTest {
 protected:
  // The base set-up must come first: it sizes the screen to 1600 x 800, which the fixed drop point
  // in the last test relies on. After two frames the board and its manager can be looked up.
  // Either pointer is null if the scene lacks it, so tests assert before they dereference.
  void SetUp() override {
    BoardTest::SetUp();
    GameData::LoadData();  // a fresh record, as the title makes it
    world().scenes().loadScene("AssembleRobotScene");
    step(2);
    board = find<AssembleRobot>();
    manager = find<AssembleRobotSceneManager>();
  }
  template <typename T>
  T* find() {
    return board_test::findInScene<T>();
  }
  void dragWithMouse(engine::Vector3 from, engine::Vector3 to) { play.drag(from, to); }
  int placeWhatFits() { return play.placeWhatFits(*board); }
  // The driver gets the fixture's own step as a callback, so its drags advance the same world the
  // test then inspects.
  board_test::ScenePlay play{[this](int n) { step(n); }};
  AssembleRobot* board = nullptr;
  AssembleRobotSceneManager* manager = nullptr;
};

TEST_F(BoardSceneTest, TheShippedBoardHandsOutTheLegsFirst) {
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->listZhuazi.size(), 6u);
  for (const auto& z : board->listZhuazi) EXPECT_TRUE(z->carriesPart());
  EXPECT_EQ(board->itemsData.mclist.size(), 6u);
  EXPECT_EQ(board->listPart.size(), 3u);
  EXPECT_EQ(board->_partCurrentCount, 2);
  // The two frames in SetUp are enough to take the score below its start of 9999.
  EXPECT_EQ(GameData::scoreLevel < 9999, true);  // the countdown runs
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->uiLevelComplete->activeSelf());
}

TEST_F(BoardSceneTest, PlayedWithTheMouseItCompletesUnlocksLevelOneAndSaves) {
  ASSERT_NE(board, nullptr);
  int rounds = 0;
  // Each round must place at least one part or the test stops; the limit of 6 equals the number of
  // parts, so the loop always ends.
  while (!board->isComplete() && rounds < 6) {
    ASSERT_GT(placeWhatFits(), 0) << "no claw carries a part of the open layer";
    ++rounds;
  }
  EXPECT_TRUE(board->isComplete());
  // The six parts go in as 2 + 1 + 3.
  EXPECT_EQ(rounds, 3);  // legs, body, then the arms and the head
  EXPECT_TRUE(manager->uiLevelComplete->activeSelf());
  EXPECT_EQ(GameData::data->levelUnlock, 1);
  EXPECT_GT(GameData::data->listScoreLevel[0], 9000);
  // Reading the record back by game name checks what was written to disk, not just the copy in
  // memory.
  auto saved = GameDataBase::LoadData(GameData::gameName);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->levelUnlock, 1);
  EXPECT_EQ(saved->listScoreLevel[0], GameData::data->listScoreLevel[0]);
}

TEST_F(BoardSceneTest, ADropBesideTheOutlineSendsTheClawHomeWithItsPart) {
  Zhuazi* z = nullptr;
  for (const auto& ref : board->listZhuazi)
    if (ref->assembleRobotPart->itemData.libname == "body") z = ref.get();
  ASSERT_NE(z, nullptr);
  const engine::Vector3 home = z->transform().position();
  dragWithMouse(home, {800, 400, 0});  // the body's place, but its layer is shut
  // The way home takes 0.3 s, or 18 frames, so 30 leave it time to settle.
  step(30);
  EXPECT_TRUE(z->carriesPart());
  EXPECT_LT((z->transform().position() - home).magnitude(), 0.01f);
}

}  // namespace
