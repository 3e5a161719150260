// The level pages as the game ships them.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "game/robotgame/scenes/select/SelectLevelSceneManager.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "tests/game/robotgame/src/assemble/BoardTest.hpp"

namespace {

class SelectSceneTest : public board_test::BoardTest {
 protected:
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
  std::set<const engine::Sprite*> pictures;
  for (size_t i = 0; i < 12; ++i) {
    uiSelectLevelIcon* icon = m->listSelectLevelIcon[i].get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->_level, static_cast<int>(i) + 1);
    ASSERT_NE(icon->imageButton->sprite, nullptr);
    EXPECT_FALSE(icon->imageButton->sprite->isStandIn());
    pictures.insert(icon->imageButton->sprite);
    EXPECT_EQ(icon->listStart.size(), 3u);
    EXPECT_EQ(icon->isLocked(), i >= 2);
    // Every page holds its own icons: page p starts at 2000 * p.
    float x = icon->gameObject().rectTransform()->anchoredPosition().x;
    EXPECT_EQ(static_cast<size_t>((x + 1000) / 2000), i / 4);
  }
  EXPECT_EQ(pictures.size(), 12u);
  EXPECT_TRUE(m->listSelectLevelIcon[0]->listStart[2]->activeSelf());
  EXPECT_EQ(m->textTotalScore->text, "9600");
}

TEST_F(SelectSceneTest, TheWorkshopIconOpensTheBoardAndTheArrowsPage) {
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
  GameData::levelCurrent = 7;
  workshop->findChild("Button")->getComponent<engine::Button>()->press();
  EXPECT_EQ(GameData::levelCurrent, 0);
}

}  // namespace
