// The robot game's level maps (LevelMapFormat): the game's names given to
// the engine's map converter. The level root carries PlatformLevelInfo from
// the map, "PlayerStart" is the robot's start, the ground is tagged and
// layered "Ground", classes name templates in the pool's folders, and every
// level of the game loads as a template.
#include <gtest/gtest.h>

#include "LevelsTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "game/robotgame/src/marvokPlatform/stage/LevelMapFormat.hpp"
#include "game/robotgame/src/marvokPlatform/stage/PlatformLevelInfo.hpp"

using engine::GameObject;
using nlohmann::json;

namespace {

class LevelMapFormatTest : public LevelsTest {};

TEST_F(LevelMapFormatTest, LevelRootCarriesTheMapsBoundsStartAndTheme) {
  json out;
  std::string error;
  ASSERT_TRUE(engine::TiledLevelConverter::convertText(readJson("maps/Mini.tmj").dump(), "maps/Mini",
                                                       LevelMapFormat::settings(), out, error))
      << error;
  EXPECT_EQ(out["name"], "Mini");
  ASSERT_EQ(out["components"].size(), 1u);
  const json& info = out["components"][0];
  EXPECT_EQ(info["type"], "PlatformLevelInfo");
  EXPECT_EQ(info["bounds"], json({0, 0, 8, 5}));
  // The point at pixel (150, 400) on a 5-tile-high map: one unit above the bottom.
  EXPECT_EQ(info["playerStart"], json({1.5, 1}));
  EXPECT_EQ(info["theme"], "snow");
  // The start is a marker of that name; the ground has the stage's tag and layer.
  EXPECT_EQ(out["children"][1]["children"][0]["name"], "PlayerStart");
  EXPECT_EQ(out["children"][0]["tag"], "Ground");
  EXPECT_EQ(out["children"][0]["layer"], "Ground");
}

TEST_F(LevelMapFormatTest, ALevelBuildsWithItsInfoFilledAndItsGroundOnTheGroundLayer) {
  const engine::Template* t = engine::Template::load("marvokLevels/Level2");
  ASSERT_NE(t, nullptr);
  GameObject* level = t->instantiate();
  ASSERT_NE(level, nullptr);
  auto* info = level->getComponent<PlatformLevelInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->bounds, engine::Rect(0, 0, 333, 14));
  GameObject* start = level->findChild("Furniture/PlayerStart");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(info->playerStart, engine::Vector2(start->transform().position().x, start->transform().position().y));
  GameObject* ground = level->findChild("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->tag(), "Ground");
  EXPECT_EQ(ground->layer(), engine::Layers::nameToLayer("Ground"));
  EXPECT_EQ(errorLines(), 0);
}

TEST_F(LevelMapFormatTest, ClassNamesTemplatesInThePoolsFolders) {
  EXPECT_EQ(LevelMapFormat::templatePathForClass("LevelTestThing"), "vantrel/LevelTestThing");
  EXPECT_EQ(LevelMapFormat::templatePathForClass("some/Where"), "some/Where");
  // An unknown class still names a path, so the level builds with a logged placeholder.
  EXPECT_EQ(LevelMapFormat::templatePathForClass("NoSuchThing"), "vantrel/NoSuchThing");
}

}  // namespace

// Every level of the game loads as a template: the map reads, its tileset is
// found beside it, the ground is one merged collider and the level info is filled.
TEST_F(LevelsTest, EveryGameLevelLoadsAsATemplate) {
  for (int n = 2; n <= 13; ++n) {
    const std::string path = "marvokLevels/Level" + std::to_string(n);
    const engine::Template* t = engine::Template::load(path);
    ASSERT_NE(t, nullptr) << path;
    const json& root = t->root();
    EXPECT_EQ(root["name"], "Level" + std::to_string(n));
    const json& info = root["components"][0];
    EXPECT_EQ(info["type"], "PlatformLevelInfo") << path;
    EXPECT_GE(info["bounds"][2].get<int>(), 20) << path;
    EXPECT_GE(info["bounds"][3].get<int>(), 10) << path;
    int grounds = 0, endPoints = 0;
    for (const json& child : root["children"]) {
      if (child["name"] == "Ground") {
        ++grounds;
        EXPECT_EQ(child["components"][0]["type"], "TileGroundCollider2D") << path;
        EXPECT_FALSE(child["children"].empty()) << path;
      }
      for (const json& o : child.value("children", json::array()))
        if (o.value("template", std::string()) == "vantrel/EndPoint") ++endPoints;
    }
    EXPECT_EQ(grounds, 1) << path;
    EXPECT_EQ(endPoints, 1) << path;
  }
  EXPECT_EQ(errorLines(), 0);
}
