// The level pages: locks and stars by the progress record, paging with its
// bounds, the page kept across visits, the total score, and where the
// icons lead.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Asset.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/robotgame/scenes/select/SelectLevelSceneManager.hpp"
#include "game/robotgame/src/robotGameUI/select/uiSelectLevelIcon.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "tests/game/robotgame/src/assemble/BoardTest.hpp"

namespace {

using engine::GameObject;

// Builds the level pages by hand on a bare canvas and checks what SelectLevelSceneManager and
// uiSelectLevelIcon make of the progress record. SetUp puts a new record in the static
// GameData::data, a test edits it, and pages() then builds the scene and runs a frame so that the
// record reaches the icons. The helpers at() and stripX() go through `manager`, so they work only
// after pages(). The page number and the record are static and outlive a world, which some tests
// use to play a second visit.
class SelectLevelTest : public board_test::BoardTest {
 protected:
  // The tests write star and score slots up to index 12 without growing the lists, so they rely on
  // the record leaving here with a slot for the board at 0 and for levels 1 to 12.
  void SetUp() override {
    BoardTest::SetUp();
    GameData::data = std::make_unique<GameDataRobotGame>();
    GameData::data->UpdateNewProperty(GameData::levelMax);
  }

  // Sets the picture and stars but not `button` or `imgLock`, which the tests read later; filling
  // those is left to the code under test.
  uiSelectLevelIcon* icon(GameObject* parent, engine::Vector2 at) {
    GameObject* root = element("Icon", parent, at);
    auto* icon = root->addComponent<uiSelectLevelIcon>();
    GameObject* b = element("Button", root);
    icon->imageButton = b->addComponent<engine::Image>();
    auto* button = b->addComponent<engine::Button>();
    // The handler is bound by component and method name as strings, so the compiler does not
    // notice when either is renamed.
    button->onClick.push_back({root, "uiSelectLevelIcon", "ButtonSelect"});
    element("ImageLock", root)->addComponent<engine::Image>();
    GameObject* stars = element("Stars", root);
    icon->loaderStart = stars;
    for (int k = 0; k < 3; ++k) icon->listStart.push_back(element("Star", stars));
    icon->materialGray = engine::Material::load("materials/Grey");
    return icon;
  }

  // The page manager over twelve icons on three pages of four.
  SelectLevelSceneManager* pages(bool start = true) {
    GameObject* c = canvas();
    GameObject* strip = element("Strip", c);
    auto* m = element("Manager", c)->addComponent<SelectLevelSceneManager>();
    m->loaderSelectLevelIcons = strip;
    for (int i = 0; i < 12; ++i) {
      // Integer division picks the page and the remainder the column: i = 6 gives page 1, column
      // 2, so x = 2000 + 600 - 450 = 2150.
      m->listSelectLevelIcon.push_back(icon(strip, {(i / 4) * 2000.0f + (i % 4) * 300.0f - 450, 0}));
      m->listLevelSprites.push_back(engine::Sprite::load("select/level_" + std::to_string(i + 1)));
    }
    m->buttonL = element("ButtonL", c, {-700, 0});
    m->buttonR = element("ButtonR", c, {700, 0});
    // The three dots stand at x = -60, 0 and 60, the places where the `page` marker is expected
    // later.
    for (int p = 0; p < 3; ++p) m->listPageBG.push_back(element("PageBG", c, {-60.0f + 60 * p, -330}));
    m->page = element("Page", c);
    m->textTotalScore = element("Total", c)->addComponent<engine::Text>();
    manager = m;
    // With start false no frame has run yet, so a test can see the strip before the manager moves
    // it.
    if (start) step();
    return m;
  }
  // Counts from 0 while levels count from 1, so at(2) is level 3.
  uiSelectLevelIcon* at(int i) const { return manager->listSelectLevelIcon[static_cast<size_t>(i)].get(); }
  static int starsShown(uiSelectLevelIcon* icon) {
    int n = 0;
    for (const auto& s : icon->listStart) n += s->activeSelf() ? 1 : 0;
    return n;
  }
  // The four signs of a lock must agree. The expectations inside matter when a caller expects
  // false: a half-locked icon also returns false and would otherwise pass as open.
  static bool looksLocked(uiSelectLevelIcon* icon) {
    bool grey = icon->imageButton->material && icon->imageButton->material->isGrey();
    bool lock = icon->imgLock && icon->imgLock->activeSelf();
    bool off = !icon->button->interactable;
    bool noStars = !icon->loaderStart->activeSelf();
    EXPECT_EQ(grey, lock);
    EXPECT_EQ(grey, off);
    EXPECT_EQ(grey, noStars);
    return grey && lock && off && noStars;
  }
  // Paging moves the strip left, so page p rests at -2000 * (p - 1).
  float stripX() const { return manager->loaderSelectLevelIcons->rectTransform()->anchoredPosition().x; }
  SelectLevelSceneManager* manager = nullptr;
};

TEST_F(SelectLevelTest, AFreshRecordLocksEveryLevelAndTheBoardOpensTheFirst) {
  pages();
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(at(i)->_level, i + 1);
    EXPECT_TRUE(looksLocked(at(i)));
    EXPECT_EQ(at(i)->imageButton->sprite->path(), "select/level_" + std::to_string(i + 1));
    // Taps go to the picture, never to the lock above it.
    EXPECT_FALSE(at(i)->imgLock->getComponent<engine::Image>()->raycastTarget);
  }

  // The record is static and is still there for the next line to edit; the second pages() points
  // `manager` at the new objects.
  freshWorld();
  GameData::data->levelUnlock = 1;  // the board was completed once
  pages();
  EXPECT_FALSE(looksLocked(at(0)));
  EXPECT_EQ(starsShown(at(0)), 0);
  EXPECT_EQ(at(0)->imageButton->material, nullptr);
  for (int i = 1; i < 12; ++i) EXPECT_TRUE(looksLocked(at(i)));
}

TEST_F(SelectLevelTest, StarsFollowTheRecordAndNeverExceedThree) {
  GameData::data->levelUnlock = 6;
  // 4 and 99 are more than the three star objects an icon has, so both must show as 3.
  const int stored[] = {0, 1, 2, 3, 4, 99};
  // Slot 0 belongs to the board, hence i + 1: level 6 gets the 99.
  for (int i = 0; i < 6; ++i) GameData::data->listStartLevel[static_cast<size_t>(i + 1)] = stored[i];
  pages();
  const int shown[] = {0, 1, 2, 3, 3, 3};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(looksLocked(at(i)));
    EXPECT_EQ(starsShown(at(i)), shown[i]);
  }
  // A lower count shows the first stars, in order.
  EXPECT_TRUE(at(1)->listStart[0]->activeSelf());
  EXPECT_FALSE(at(1)->listStart[1]->activeSelf());
}

TEST_F(SelectLevelTest, UnlockAllOpensEveryIconWithItsStoredStars) {
  auto* debug = world().createGameObject("GameDebug")->addComponent<GameDebug>();
  // Set before pages(), because the icons take their state in the frame run there. levelUnlock is
  // left alone, so only this flag can open them.
  debug->isUnlockAllLevel = true;
  GameData::data->listStartLevel[12] = 2;
  pages();
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(looksLocked(at(i)));
  EXPECT_EQ(starsShown(at(11)), 2);
  EXPECT_EQ(starsShown(at(10)), 0);
}

TEST_F(SelectLevelTest, ArrowsPageWithinBoundsAndHideWhenClosed) {
  pages();
  // Pages count from 1. The number is static, so this also shows that no page is left over from
  // another test.
  EXPECT_EQ(SelectLevelSceneManager::_currentPage, 1);
  EXPECT_FALSE(manager->buttonL->activeSelf());
  EXPECT_TRUE(manager->buttonR->activeSelf());
  // Called directly, past the hidden arrow, so the method itself has to keep the lower bound.
  manager->ButtonL();
  EXPECT_EQ(SelectLevelSceneManager::_currentPage, 1);

  manager->ButtonR();
  EXPECT_EQ(SelectLevelSceneManager::_currentPage, 2);
  EXPECT_TRUE(manager->buttonL->activeSelf());
  EXPECT_TRUE(manager->buttonR->activeSelf());
  EXPECT_EQ(manager->page->rectTransform()->anchoredPosition(), engine::Vector2(0, -330));
  // Keeps the furthest point of the slide over all frames, since the overshoot is gone by the time
  // the strip rests.
  float lowest = 0;
  for (int i = 0; i < 15; ++i) {  // 0.25 s
    step();
    lowest = std::min(lowest, stripX());
  }
  EXPECT_LT(lowest, -2000.5f);  // the strip overshoots a little and settles
  // An exact comparison: the slide has to end on its target, not merely near it.
  EXPECT_EQ(stripX(), -2000);

  manager->ButtonR();
  // One press too many: the first goes from 2 to 3, and the second must stay at 3.
  manager->ButtonR();
  EXPECT_EQ(SelectLevelSceneManager::_currentPage, 3);
  EXPECT_FALSE(manager->buttonR->activeSelf());
  EXPECT_EQ(manager->page->rectTransform()->anchoredPosition(), engine::Vector2(60, -330));
  step(16);
  EXPECT_EQ(stripX(), -4000);
}

TEST_F(SelectLevelTest, ThePagesReopenWhereThePlayerLeftThem) {
  pages();
  manager->ButtonR();
  step(20);
  freshWorld();  // to another scene and back
  pages(false);
  // No frame has run, so the strip is still where it was built although the kept page is 2.
  EXPECT_EQ(stripX(), 0);
  step();
  EXPECT_EQ(SelectLevelSceneManager::_currentPage, 2);
  EXPECT_TRUE(manager->buttonL->activeSelf());
  EXPECT_EQ(manager->page->rectTransform()->anchoredPosition(), engine::Vector2(0, -330));
  EXPECT_LT(stripX(), 0);     // sliding there...
  EXPECT_GT(stripX(), -2000);
  step(15);
  EXPECT_EQ(stripX(), -2000);  // ...and there
}

TEST_F(SelectLevelTest, ShowsTheTotalScoreOfEveryLevelAndTheBoard) {
  GameData::data->listScoreLevel[0] = 9500;
  GameData::data->listScoreLevel[1] = 8000;
  // The first and last slots are both filled, so a sum that misses either end fails: 9500 + 8000 +
  // 7 = 17507.
  GameData::data->listScoreLevel[12] = 7;
  pages();
  EXPECT_EQ(manager->textTotalScore->text, "17507");
}

TEST_F(SelectLevelTest, IconsOpenTheirLevelAndAnIconOutsideTheListOpensTheBoard) {
  world().createGameObject("GameManager")->addComponent<GameManager>();
  GameData::data->levelUnlock = 3;
  pages();
  // Added after pages() and never put in listSelectLevelIcon, so the manager gives it no number
  // and _level stays 0, which means the board.
  uiSelectLevelIcon* board = icon(manager->loaderSelectLevelIcons.get(), {-900, 0});
  step();
  EXPECT_EQ(board->_level, 0);
  // Never initialised: no lock, no grey, and its button takes taps.
  engine::Button* boardButton = board->gameObject().findChild("Button")->getComponent<engine::Button>();
  EXPECT_TRUE(boardButton->interactable);
  EXPECT_EQ(board->imageButton->material, nullptr);

  at(2)->button->press();
  EXPECT_EQ(GameData::levelCurrent, 3);
  EXPECT_EQ(GameManager::instance->lastLoadSceneName, "PlatformGameLevel");
  // Cleared by hand so that the next press is judged by itself and not as part of the scene change
  // just begun.
  GameManager::instance->isChangingScene = false;
  boardButton->press();
  EXPECT_EQ(GameData::levelCurrent, 0);
  EXPECT_EQ(GameManager::instance->lastLoadSceneName, "AssembleRobotScene");
  // A locked icon takes no tap.
  GameManager::instance->isChangingScene = false;
  // Level 6 is past levelUnlock = 3. levelCurrent still holds 0 from the board, so an accepted tap
  // would show as 6.
  at(5)->button->press();
  EXPECT_EQ(GameData::levelCurrent, 0);
}

}  // namespace
