#include <string>

#include <gtest/gtest.h>

#include "app/LevelRun.hpp"
#include "engine/core/Resources.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "tests/engine/platform/PlatformTest.hpp"
#include "tests/support/GameTest.hpp"

namespace {

class LevelChoiceTest : public testing_support::GameTest {};

TEST_F(LevelChoiceTest, TheGameOffersTheBoardAndTheLevelsItsContentHas) {
  struct Case {
    int level;
    bool exists;
  } cases[] = {{-1, false}, {0, true}, {1, true}, {7, true}, {12, true}, {13, false}, {1000000, false}};
  for (const Case& c : cases) EXPECT_EQ(app::LevelRun::levelExists(c.level), c.exists) << "level " << c.level;
  EXPECT_EQ(app::LevelRun::lastLevel(), 12);
}

TEST_F(LevelChoiceTest, AMapMissingFromTheContentEndsTheLevelsBeforeIt) {
  // Content of its own: the board's scene and the first two levels' maps only.
  const std::string root = dataDir().string() + "/content";
  for (const char* file : {"scenes/AssembleRobotScene.json", "marvokLevels/Level2.tmj", "marvokLevels/Level3.tmj"})
    testing_support::writeFile(root + "/" + file, "{}");
  engine::Resources::setRoots({root});
  EXPECT_TRUE(app::LevelRun::levelExists(2));
  EXPECT_FALSE(app::LevelRun::levelExists(3));
  EXPECT_EQ(app::LevelRun::lastLevel(), 2);

  engine::Resources::setRoots({dataDir().string() + "/nothing"});
  EXPECT_EQ(app::LevelRun::lastLevel(), -1) << "no board, no levels";
  // A game with fewer levels than maps stops at its own last level.
  engine::Resources::setRoots(testing_support::testWorldSettings().contentRoots);
  GameData::levelMax = 5;
  EXPECT_FALSE(app::LevelRun::levelExists(6));
  EXPECT_EQ(app::LevelRun::lastLevel(), 5);
}

}  // namespace
