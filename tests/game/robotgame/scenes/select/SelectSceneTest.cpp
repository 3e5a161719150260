// The level pages as the game ships them.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Scene.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/ui/Text.hpp"
#include "game/robotgame/scenes/select/SelectLevelSceneManager.hpp"
#include "game/robotgame/src/robotGameUI/select/uiLockedLevelHint.hpp"
#include "game/vantrel/behaviours/RectTransformShake.hpp"
#include "game/vantrel/ui/toast/ToastUI.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "tests/game/robotgame/src/assemble/BoardTest.hpp"

namespace {

// Loads the real SelectLevel scene and checks its contents, its taps and its texts against a
// progress record. Most tests install a record in GameData::data first and then call open(), which
// loads the scene, runs two frames and hands back the page manager. Objects are then reached
// through the manager or by path with find(), and click() sends real pointer input where the tap
// itself is under test. toasts() collects the messages on show, so a test can compare the count
// before and after a tap.
class SelectSceneTest : public board_test::BoardTest {
 protected:
  // Looks only under roots named "Canvas" and returns the first match, or null when none has the
  // path.
  engine::GameObject* find(const std::string& path) {
    for (const auto& root : world().scenes().activeScene().rootObjects())
      if (root->name() == "Canvas")
        if (engine::GameObject* o = root->findChild(path)) return o;
    return nullptr;
  }
  // Goes through the input system, unlike Button::press(), so whatever lies over the button counts
  // too. Press and release get a frame each. The assertion leaves only this helper; the calling
  // test goes on.
  void click(engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    engine::Mouse& mouse = *engine::InputSystem::current().mouse();
    mouse.queueMove(go->transform().position().xy());
    mouse.queueButton(engine::MouseButton::Left, true);
    step();
    mouse.queueButton(engine::MouseButton::Left, false);
    step();
  }
  // The toasts shown so far, newest last.
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (const auto& root : world().scenes().activeScene().rootObjects())
      for (ToastUI* t : root->getComponentsInChildren<ToastUI>(false))
        if (t->text) out.push_back(t->text->text);
    // Toasts of the surviving scene are added after those of the active one, so back() is a
    // surviving toast whenever there is one.
    for (const auto& root : world().scenes().survivorScene().rootObjects())
      for (ToastUI* t : root->getComponentsInChildren<ToastUI>(false))
        if (t->text) out.push_back(t->text->text);
    return out;
  }
  // Returns null when the scene holds no manager, so callers assert on the result before using it.
  SelectLevelSceneManager* open() {
    world().scenes().loadScene("SelectLevel");
    step(2);
    for (const auto& root : world().scenes().activeScene().rootObjects())
      if (auto* m = root->getComponentInChildren<SelectLevelSceneManager>(true)) return m;
    return nullptr;
  }
};

TEST_F(SelectSceneTest, TwelveLevelsOnThreePagesWithTheirOwnPictures) {
  GameData::data = std::make_unique<GameDataRobotGame>();
  GameData::data->UpdateNewProperty(GameData::levelMax);
  GameData::data->levelUnlock = 2;
  GameData::data->listStartLevel[1] = 3;
  GameData::data->listScoreLevel[0] = 9600;
  SelectLevelSceneManager* m = open();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->listSelectLevelIcon.size(), 12u);
  ASSERT_EQ(m->listPageBG.size(), 3u);
  // Holds sprite pointers, so two icons sharing one picture leave fewer than twelve entries.
  std::set<const engine::Sprite*> pictures;
  for (size_t i = 0; i < 12; ++i) {
    uiSelectLevelIcon* icon = m->listSelectLevelIcon[i].get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->_level, static_cast<int>(i) + 1);
    ASSERT_NE(icon->imageButton->sprite, nullptr);
    EXPECT_FALSE(icon->imageButton->sprite->isStandIn());
    pictures.insert(icon->imageButton->sprite);
    EXPECT_EQ(icon->listStart.size(), 3u);
    // levelUnlock = 2 opens levels 1 and 2, which are indexes 0 and 1.
    EXPECT_EQ(icon->isLocked(), i >= 2);
    // Every page holds its own icons: page p starts at 2000 * p.
    float x = icon->gameObject().rectTransform()->anchoredPosition().x;
    // Adding 1000 centres each page on its start before the division cuts off the rest: x = -450
    // gives 550 / 2000 = 0, and x = 2150 gives 3150 / 2000 = 1.
    EXPECT_EQ(static_cast<size_t>((x + 1000) / 2000), i / 4);
  }
  EXPECT_EQ(pictures.size(), 12u);
  EXPECT_TRUE(m->listSelectLevelIcon[0]->listStart[2]->activeSelf());
  EXPECT_EQ(m->textTotalScore->text, "9600");
}

TEST_F(SelectSceneTest, TheWorkshopIconOpensTheBoardAndTheArrowsPage) {
  // No record is set here on purpose of the check below: it has to exist once the scene is open.
  SelectLevelSceneManager* m = open();
  ASSERT_NE(m, nullptr);
  // Opened straight (a developer start), the pages read the save themselves.
  ASSERT_TRUE(GameData::data);
  engine::GameObject* right = m->buttonR.get();
  right->getComponent<engine::Button>()->press();
  EXPECT_EQ(SelectLevelSceneManager::_currentPage, 2);
  engine::GameObject* workshop = nullptr;
  for (const auto& root : world().scenes().activeScene().rootObjects())
    if (engine::GameObject* w = root->findChild("Assemble")) workshop = w;
  ASSERT_NE(workshop, nullptr);
  // Any value but 0 would do; it makes the change to 0 by the press visible.
  GameData::levelCurrent = 7;
  workshop->findChild("Button")->getComponent<engine::Button>()->press();
  EXPECT_EQ(GameData::levelCurrent, 0);
}

// A locked level answers a tap: it shakes and says what opens it, and opens
// nothing. An open level just opens.
TEST_F(SelectSceneTest, ATapOnALockedLevelShakesItAndSaysWhatOpensIt) {
  world().scenes().loadScene("Boot");  // the toast host lives there
  step(3);
  // Installed after Boot has run its frames, so this is the record in place when the pages open.
  GameData::data = std::make_unique<GameDataRobotGame>();
  GameData::data->UpdateNewProperty(GameData::levelMax);
  GameData::data->levelUnlock = 2;
  SelectLevelSceneManager* m = open();
  ASSERT_NE(m, nullptr);
  // Each text names the level just before the tapped one, even when that one is locked too: level
  // 4 asks for level 3 while only 1 and 2 are open.
  const struct {
    const char* icon;
    bool locked;
    const char* says;
  } rows[] = {{"Strip/Level3", true, "Finish level 2 to open this one"},
              {"Strip/Level4", true, "Finish level 3 to open this one"},
              {"Strip/Level2", false, nullptr}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.icon);
    // Neither the board (0) nor a level has this number, so any opening shows.
    GameData::levelCurrent = -1;
    engine::GameObject* icon = find(r.icon);
    ASSERT_NE(icon, nullptr);
    // Earlier toasts may still be there, so only the difference counts.
    const size_t before = toasts().size();
    click(icon->findChild("Button"));
    // Read right after the two frames of the click, while the shake is still running. The shake
    // sits on the icon, not on its button.
    EXPECT_EQ(icon->getComponent<RectTransformShake>()->isShaking, r.locked);
    if (r.locked) {
      // Must stop the test on failure, because back() on an empty list is undefined.
      ASSERT_EQ(toasts().size(), before + 1);
      EXPECT_EQ(toasts().back(), r.says);
      EXPECT_EQ(GameData::levelCurrent, -1) << "a locked level opens nothing";
    } else {
      EXPECT_EQ(toasts().size(), before);
      EXPECT_EQ(GameData::levelCurrent, 2);
    }
    step(60);
  }
}

TEST_F(SelectSceneTest, WhatOpensALevelIsSaidInEachLanguage) {
  // Level 1 has no level before it and points to the workshop; the others name level - 1, so 7
  // gives 6 and 12 gives 11.
  const struct {
    const char* locale;
    int level;
    const char* says;
  } rows[] = {{"en", 1, "Build your robot in the Workshop first"},
              {"zh-Hans", 1, "先在组装车间里造好你的机器人"},
              {"zh-Hant", 7, "通過第6關就能打開這一關"},
              {"zh-Hans", 12, "通过第11关就能打开这一关"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.locale);
    // Without the locale the text comparison would say nothing, so a failed switch ends the test.
    ASSERT_TRUE(engine::Localization::selectLocale(std::string(r.locale)));
    EXPECT_EQ(uiLockedLevelHint::whatOpens(r.level), r.says);
  }
}

// The workshop's tile shows the built robot and the board's best score.
TEST_F(SelectSceneTest, TheWorkshopTileShowsItsBestResultOnceBuilt) {
  for (int score : {0, 9451}) {
    SCOPED_TRACE(score);
    // Each round starts from a new game, so nothing from the unbuilt round reaches the built one.
    // The record is installed after it.
    freshGame();
    GameData::data = std::make_unique<GameDataRobotGame>();
    GameData::data->UpdateNewProperty(GameData::levelMax);
    GameData::data->listScoreLevel[0] = score;
    // Kept in step with the score, so each round is a state of one kind: not built with 0 and 0,
    // or built with 9451 and 1.
    GameData::data->levelUnlock = score > 0 ? 1 : 0;
    ASSERT_NE(open(), nullptr);
    // Both objects must exist in either state and only be switched off, since the result of find()
    // is used without a null check.
    EXPECT_EQ(find("Assemble/Done")->activeSelf(), score > 0);
    EXPECT_EQ(find("Assemble/Best")->activeSelf(), score > 0);
    if (score > 0) EXPECT_EQ(find("Assemble/Best/Text")->getComponent<engine::Text>()->text, "9451");
  }
}

}  // namespace
