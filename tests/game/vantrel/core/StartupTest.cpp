// The real first scenes: start-up reaches the title with every singleton in
// place, and Play takes the game behind the curtain to the level pages.
#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/core/ChangeScreen.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/data/GameDataBase.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "game/vantrel/ui/toast/Toast.hpp"
#include "game/vantrel/ui/toast/ToastUI.hpp"
#include "tests/game/vantrel/core/SpineTest.hpp"

namespace {

class StartupTest : public spine_test::SpineTest {
 protected:
  std::string activeScene() { return world().scenes().activeScene().name(); }
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const auto& l : log().lines)
      if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    return out;
  }
};

TEST_F(StartupTest, StartUpReachesTheTitleAndPlayOpensTheLevelPages) {
  world().scenes().loadScene("Boot");
  step(3);
  ASSERT_EQ(activeScene(), "Main");
  ASSERT_TRUE(GameManager::instance);
  ASSERT_TRUE(GameDebug::instance);
  EXPECT_FALSE(GameDebug::instance->isDebug);  // a release game saves
  ASSERT_TRUE(GameData::data);
  GameData::waitForSave();  // the first save is written off the frame
  EXPECT_TRUE(std::filesystem::exists(savePath()));
  EXPECT_FALSE(GameData::pause);

  ChangeScreen* curtain = GameManager::instance->curtain();
  ASSERT_NE(curtain, nullptr);
  EXPECT_FALSE(curtain->gameObject().activeSelf());

  // The title's play button, pressed the way a click presses it.
  engine::Scene* title = world().scenes().getSceneByName("Main");
  engine::GameObject* play = title->find("TitleCanvas/PlayButton");
  ASSERT_NE(play, nullptr);
  play->getComponent<engine::Button>()->press();
  EXPECT_TRUE(GameManager::instance->isChangingScene);
  EXPECT_TRUE(curtain->gameObject().activeSelf());

  bool sawProgress = false;
  for (int i = 0; i < 300 && GameManager::instance->isChangingScene; ++i) {
    step();
    engine::Text* shown = curtain->TextLoading->getComponent<engine::Text>();
    if (shown->text.find("Scene loading: ") == 0 && curtain->TextLoading->activeInHierarchy()) sawProgress = true;
  }
  EXPECT_TRUE(sawProgress);
  EXPECT_EQ(activeScene(), "SelectLevel");
  step(40);
  EXPECT_FALSE(curtain->gameObject().activeSelf());
  // The content holds no broken reference, unknown field or missing picture.
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(StartupTest, EveryStandInScreenLeadsBack) {
  world().scenes().loadScene("Boot");
  step(3);
  struct Case {
    const char* scene;
    const char* backTo;
  };
  // The platform level is no stand-in any more: its panels lead back (tests/game/robotgame/src/marvokPlatform).
  for (const Case& c : {Case{"SelectLevel", "Main"}, Case{"AssembleRobotScene", "SelectLevel"}}) {
    GameManager::instance->LoadScene(c.scene);
    for (int i = 0; i < 300 && GameManager::instance->isChangingScene; ++i) step();
    ASSERT_EQ(activeScene(), c.scene);
    engine::GameObject* back = world().scenes().activeScene().find("Canvas/BackButton");
    ASSERT_NE(back, nullptr) << c.scene;
    back->getComponent<engine::Button>()->press();
    for (int i = 0; i < 300 && GameManager::instance->isChangingScene; ++i) step();
    EXPECT_EQ(activeScene(), c.backTo) << c.scene;
  }
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(StartupTest, ASaveThatCannotBeReadIsKeptAndTheTitleSaysSo) {
  // A link to itself: it cannot be opened, yet it is there.
  std::filesystem::create_symlink(savePath().filename(), savePath());
  world().scenes().loadScene("Boot");
  step(3);
  ASSERT_EQ(activeScene(), "Main");
  ASSERT_TRUE(GameData::data);
  EXPECT_EQ(GameDataBase::untouchable, savePath().string());
  ASSERT_TRUE(Toast::instance);
  std::vector<std::string> shown;
  for (ToastUI* t : Toast::instance->gameObject().getComponentsInChildren<ToastUI>(false))
    if (t->text) shown.push_back(t->text->text);
  EXPECT_EQ(shown, std::vector<std::string>{
                       "Your save cannot be read. It is kept as it is; this game's progress will not be saved."});
  EXPECT_TRUE(std::filesystem::is_symlink(savePath()));
}

TEST_F(StartupTest, AFirstStartShowsNoWarning) {
  world().scenes().loadScene("Boot");
  step(3);
  ASSERT_EQ(activeScene(), "Main");
  ASSERT_TRUE(Toast::instance);
  EXPECT_TRUE(Toast::instance->gameObject().getComponentsInChildren<ToastUI>(false).empty());
}

}  // namespace
