// The game's road with the mouse, through the real scenes and the curtain:
// a fresh save, the birthday asked for, the title's Play, the level pages with every level locked,
// the workshop icon, the board built, back to the pages with level 1 open,
// and level 1 opened from its icon.
#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "game/robotgame/scenes/select/SelectLevelSceneManager.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/data/GameDataBase.hpp"
#include "tests/game/robotgame/src/assemble/BoardTest.hpp"
#include "tests/game/robotgame/src/assemble/ScenePlay.hpp"

namespace {

// Plays through the scene changes as a player would, by clicking objects looked up by their path
// in the active scene. A click puts the mouse on the object's own position and spreads move, press
// and release over frames; waitFor then steps the world until the expected scene has settled.
// ScenePlay drives the board with the same mouse and borrows this fixture's step function.
// Pointers into a scene are fetched again after each scene change.
class RoadTest : public board_test::BoardTest {
 protected:
  std::string scene() { return world().scenes().activeScene().name(); }
  // The name alone is not enough: the new scene can already be active while GameManager is still
  // changing scenes, and a click then would come too early.
  bool settledIn(const std::string& name) {
    GameManager* gm = GameManager::instance.get();
    return scene() == name && gm && !gm->isChangingScene;
  }
  void waitFor(const std::string& name) {
    stepUntil([&] { return settledIn(name); }, 900);
    ASSERT_EQ(scene(), name);
    step(40);  // the curtain opens
  }
  // Takes a root's name or a path below it: "Canvas/Assemble/Button" looks in root "Canvas" for
  // "Assemble/Button". If that root has no such child, the search goes on to later roots of the
  // same name, and ends in null.
  engine::GameObject* find(const std::string& path) {
    for (const auto& root : world().scenes().activeScene().rootObjects()) {
      if (root->name() == path) return root.get();
      size_t slash = path.find('/');
      if (slash != std::string::npos && root->name() == path.substr(0, slash))
        if (engine::GameObject* go = root->findChild(path.substr(slash + 1))) return go;
    }
    return nullptr;
  }
  // A missing object ends just this helper, since ASSERT returns from the function it stands in;
  // the test itself goes on to its next line.
  void click(const std::string& path) {
    engine::GameObject* go = find(path);
    ASSERT_NE(go, nullptr) << path;
    engine::Vector3 at = go->transform().position();
    play.mouse().queueMove(at.xy());
    step();
    play.mouse().queueButton(engine::MouseButton::Left, true);
    step();
    play.mouse().queueButton(engine::MouseButton::Left, false);
    step();
  }
  board_test::ScenePlay play{[this](int n) { step(n); }};
};

TEST_F(RoadTest, FromAFreshSaveThroughTheBoardToLevelOne) {
  world().scenes().loadScene("Boot");
  waitFor("Main");
  ASSERT_TRUE(GameData::data);
  EXPECT_EQ(GameData::data->levelUnlock, 0);

  // A fresh start asks for the birthday, then explains the tracking prompt.
  const std::string panel = "SettingsCanvas/BirthdayPanel/Panel/";
  click(panel + "uiBirthday/FieldMMDDYY");
  for (const char* field : {"MM", "DD", "YY"}) {
    click(panel + "uiBirthdaySelect/Field" + field);
    step();  // the list lays its entries out
    engine::GameObject* content = find(panel + "uiBirthdaySelect/ScrollView" + field + "/Content");
    ASSERT_NE(content, nullptr);
    // The second entry is clicked by the name it has at run time, so the test does not depend on
    // what the lists contain, just on their having two entries.
    click(panel + "uiBirthdaySelect/ScrollView" + field + "/Content/" + content->children()[1]->name());
  }
  click(panel + "uiBirthdaySelect/ButtonDatePickerOK");
  click(panel + "uiBirthday/ButtonBirthdayOK");
  click("SettingsCanvas/uiIOSATTRequest/Panel/Action");
  click("TitleCanvas/PlayButton");
  waitFor("SelectLevel");
  auto* pages = board_test::findInScene<SelectLevelSceneManager>();
  ASSERT_NE(pages, nullptr);
  for (const auto& icon : pages->listSelectLevelIcon) EXPECT_TRUE(icon->isLocked());

  click("Canvas/Assemble/Button");
  waitFor("AssembleRobotScene");
  auto* board = board_test::findInScene<AssembleRobot>();
  ASSERT_NE(board, nullptr);
  // One pass skips claws whose part has no open outline yet, so later passes may be needed; the
  // limit of four makes a stuck board fail below instead of looping for ever.
  for (int round = 0; round < 4 && !board->isComplete(); ++round) play.placeWhatFits(*board);
  ASSERT_TRUE(board->isComplete());
  step(30);

  click("Canvas/LevelComplete/Panel/ButtonLevels");
  waitFor("SelectLevel");
  pages = board_test::findInScene<SelectLevelSceneManager>();
  ASSERT_NE(pages, nullptr);
  EXPECT_FALSE(pages->listSelectLevelIcon[0]->isLocked());
  EXPECT_TRUE(pages->listSelectLevelIcon[1]->isLocked());
  EXPECT_EQ(pages->textTotalScore->text, std::to_string(GameData::data->listScoreLevel[0]));

  click("Canvas/Strip/Level1/Button");
  waitFor("PlatformGameLevel");
  EXPECT_EQ(GameData::levelCurrent, 1);

  // Read back from the stored save, not from GameData::data, to show that the unlocked level and
  // the score were written out.
  auto saved = GameDataBase::LoadData(GameData::gameName);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->levelUnlock, 1);
  EXPECT_GT(saved->listScoreLevel[0], 9000);
}

TEST_F(RoadTest, NextLevelOnTheBoardsPanelOpensLevelOne) {
  world().scenes().loadScene("Boot");
  waitFor("Main");
  // This road skips the level pages, so the board's level number is set by hand; the Next button
  // is then expected to lead to level 1.
  GameData::levelCurrent = 0;
  GameManager::instance->LoadScene("AssembleRobotScene");
  waitFor("AssembleRobotScene");
  auto* board = board_test::findInScene<AssembleRobot>();
  ASSERT_NE(board, nullptr);
  for (int round = 0; round < 4 && !board->isComplete(); ++round) play.placeWhatFits(*board);
  step(30);
  click("Canvas/LevelComplete/Panel/ButtonNext");
  waitFor("PlatformGameLevel");
  EXPECT_EQ(GameData::levelCurrent, 1);
}

}  // namespace
