// What the player sees: placed parts drawn over their outlines, and the
// level pages' locks in grey.
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/robotgame/scenes/board/AssembleRobotSceneManager.hpp"
#include "game/robotgame/scenes/select/SelectLevelSceneManager.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "tests/game/robotgame/src/assemble/RenderFixture.hpp"
#include "tests/game/robotgame/src/assemble/ScenePlay.hpp"

namespace {

using engine::Vector3;

class BoardRenderTest : public board_test::RenderFixture {
 protected:
  board_test::ScenePlay play{[this](int n) { step(n); }};
};

TEST_F(BoardRenderTest, MidAssemblyThePlacedPartsCoverTheirOutlines) {
  GameData::LoadData();
  world().scenes().loadScene("AssembleRobotScene");
  step(2);
  auto* board = board_test::findInScene<AssembleRobot>();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(play.placeWhatFits(*board), 2);  // the legs
  engine::GameObject* bodyOutline = nullptr;
  for (const auto& c : board->loaderRobotPartsOutline->children())
    if (auto* p = c->getComponent<AssembleRobotPart>())
      if (p->itemData.libname == "body") bodyOutline = c.get();
  ASSERT_NE(bodyOutline, nullptr);
  // A spot on the body a little left of its middle: outline first, then the part.
  const Vector3 spot = bodyOutline->transform().position() + Vector3{-40, -30, 0};
  draw("board-outline.png");
  const board_test::Rgb before = pixel(spot);
  ASSERT_EQ(play.placeWhatFits(*board, "body"), 1);
  draw("board-body.png");
  const board_test::Rgb after = pixel(spot);
  EXPECT_GT(before.distance(after), 120) << "the body should cover its outline";
  EXPECT_GT(after.r, 180);  // the robot is orange
  EXPECT_LT(after.b, 120);

  // The head is on its way: held by the pointer over the board.
  Zhuazi* head = nullptr;
  for (const auto& z : board->listZhuazi)
    if (z->assembleRobotPart && z->assembleRobotPart->itemData.libname == "head") head = z.get();
  ASSERT_NE(head, nullptr);
  engine::GameObject* headOutline = board_test::ScenePlay::outlineFor(*board, *head);
  ASSERT_NE(headOutline, nullptr);
  Vector3 from = head->transform().position();
  play.press(from, from + (headOutline->transform().position() - from) * 0.6f);
  step(2);
  draw("board-mid-assembly.png");
  EXPECT_TRUE(head->carriesPart());
  play.release();
}

TEST_F(BoardRenderTest, LockedLevelsAreGreyAndOpenOnesInColour) {
  GameData::data = std::make_unique<GameDataRobotGame>();
  GameData::data->UpdateNewProperty(GameData::levelMax);
  GameData::data->levelUnlock = 6;
  const int stars[] = {0, 3, 2, 3, 1, 5, 0};
  for (int i = 0; i < 7; ++i) GameData::data->listStartLevel[static_cast<size_t>(i)] = stars[i];
  GameData::data->listScoreLevel = {9712, 8450, 7980, 8120, 6900, 7300, 0, 0, 0, 0, 0, 0, 0, 0};
  world().scenes().loadScene("SelectLevel");
  step(2);
  auto* pages = board_test::findInScene<SelectLevelSceneManager>();
  ASSERT_NE(pages, nullptr);
  draw("select-page-1.png");
  pages->buttonR->getComponent<engine::Button>()->press();
  step(30);
  draw("select-page-2.png");
  // Page 2 holds levels 5 to 8: 5 and 6 are open, 7 and 8 locked.
  auto spotOf = [&](int level) {
    // A point in the picture's upper half, clear of the lock and the number.
    return pages->listSelectLevelIcon[static_cast<size_t>(level - 1)]->gameObject().transform().position() +
           Vector3{60 * kScale, 50 * kScale, 0};
  };
  EXPECT_FALSE(pixel(spotOf(5)).greyish());
  EXPECT_TRUE(pixel(spotOf(7)).greyish());
  EXPECT_TRUE(pixel(spotOf(8)).greyish());
}

}  // namespace

namespace {

TEST_F(BoardRenderTest, TheCompletedRobotOpensThePanelWithItsScore) {
  GameData::LoadData();
  world().scenes().loadScene("AssembleRobotScene");
  step(2);
  auto* board = board_test::findInScene<AssembleRobot>();
  ASSERT_NE(board, nullptr);
  for (int round = 0; round < 4 && !board->isComplete(); ++round) play.placeWhatFits(*board);
  ASSERT_TRUE(board->isComplete());
  step(30);
  draw("board-complete.png");
  auto* manager = board_test::findInScene<AssembleRobotSceneManager>();
  ASSERT_NE(manager, nullptr);
  engine::GameObject* panel = manager->uiLevelComplete.get();
  ASSERT_TRUE(panel->activeInHierarchy());
  EXPECT_TRUE(GameData::pause);  // the panel holds the score still
  auto* score = panel->findChild("Panel/Score")->getComponent<engine::Text>();
  EXPECT_EQ(score->text, std::to_string(GameData::data->listScoreLevel[0]));
}

}  // namespace
