// The twelve places: every theme a map may name has its backdrop drawn, its
// colour on the stage and its own music, and each level is a place of its own.
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/robotgame/src/marvokPlatform/stage/ParallaxBackground.hpp"
#include "game/robotgame/src/sound/LevelMusic.hpp"
#include "tests/game/robotgame/src/marvokPlatform/StageTest.hpp"

namespace stage_test {
namespace {

using nlohmann::json;

// A file that does not open is reported with its path but does not stop the test: the caller gets
// a null json. Text that is not valid JSON throws from the parse.
json readContent(const std::string& path) {
  std::ifstream in(std::string(GRENDIVAR_CONTENT_DIR) + "/" + path);
  EXPECT_TRUE(in.good()) << path;
  return in.good() ? json::parse(in) : json();
}

// Looks through the map's property list for the first entry named "theme". A map without that
// entry gives "(none)", which keeps it apart from one whose theme is an empty string.
std::string mapTheme(const json& map) {
  for (const json& p : map.value("properties", json::array()))
    if (p.value("name", "") == "theme") return p.value("value", "");
  return "(none)";
}

class PlacesTest : public StageTest {};

TEST_F(PlacesTest, EveryThemeAMapMayNameHasItsBackdropAndItsColourOnTheStage) {
  const json rules = readContent("marvokLevels/level-classes.json");
  world().scenes().loadScene("PlatformGameLevel");
  step();
  ParallaxBackground* background = nullptr;
  for (engine::GameObject* go : liveObjects())
    if (auto* p = go->getComponent<ParallaxBackground>()) background = p;
  ASSERT_NE(background, nullptr);
  // With as many colours as themes, finding a theme's name in the list below is enough to show
  // that it has a colour.
  ASSERT_EQ(background->themes.size(), background->fillColors.size()) << "a colour for every theme the stage knows";
  std::vector<std::string> layers;
  for (auto& layer : background->layers)
    if (layer) layers.push_back(layer->name());
  ASSERT_EQ(layers, (std::vector<std::string>{"sky", "hills", "trees"}));

  const std::set<std::string> onStage(background->themes.begin(), background->themes.end());
  // The count keeps the loop from passing on a short or empty list; with three layers it looks at
  // 12 x 3 = 36 pictures.
  ASSERT_EQ(rules["themes"].size(), 12u);
  for (const json& t : rules["themes"]) {
    const std::string theme = t.get<std::string>();
    EXPECT_EQ(onStage.count(theme), 1u) << "the stage has no colour for theme '" << theme << "'";
    for (const std::string& layer : layers) {
      const std::string path = ParallaxBackground::picture(theme, layer);
      const engine::Sprite* picture = engine::Sprite::load(path);
      EXPECT_TRUE(picture && !picture->isStandIn()) << path << " is not drawn";
    }
  }
}

// A theme without its own piece would quietly play the meadow's tune.
TEST_F(PlacesTest, EveryThemeAMapMayNamePlaysMusicOfItsOwn) {
  const json rules = readContent("marvokLevels/level-classes.json");
  auto* music = object("music")->addComponent<LevelMusic>();
  std::set<std::string> pieces;
  for (const json& t : rules["themes"]) {
    const std::string theme = t.get<std::string>();
    // An empty theme counts the fallback piece as its own; a theme of another name that ends up
    // with the fallback differs from this path and fails.
    const std::string own = music->folder + (theme.empty() ? music->fallback : theme);
    EXPECT_EQ(music->musicFor(theme), own) << "theme '" << theme << "'";
    pieces.insert(music->musicFor(theme));
  }
  EXPECT_EQ(pieces.size(), rules["themes"].size()) << "two themes share a piece";
  EXPECT_FALSE(log().contains("LevelMusic: no music"));
}

TEST_F(PlacesTest, EachOfTheTwelveLevelsIsAPlaceOfItsOwn) {
  const json rules = readContent("marvokLevels/level-classes.json");
  const std::set<std::string> allowed = rules["themes"].get<std::set<std::string>>();
  std::set<std::string> seen;
  for (int n = 1; n <= 12; ++n) {
    // Level n is built from the map numbered n + 1, so n = 1 reads Level2.tmj and n = 12 reads
    // Level13.tmj.
    const std::string theme = mapTheme(readContent("marvokLevels/Level" + std::to_string(n + 1) + ".tmj"));
    EXPECT_EQ(allowed.count(theme), 1u) << "level " << n << ": theme '" << theme << "'";
    EXPECT_TRUE(seen.insert(theme).second) << "level " << n << " shares its place '" << theme << "' with another";
  }
}

}  // namespace
}  // namespace stage_test
