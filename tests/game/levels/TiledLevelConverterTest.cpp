// The level map converter on a small map (tests/game/levels/data/maps/Mini.tmj):
// classes become template instances, properties set fields, marker
// references resolve to the markers, and the ground is merged.
#include <gtest/gtest.h>

#include "LevelsTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/TileGroundCollider2D.hpp"
#include "game/robotgame/src/MarvokPlatform/levels/TiledLevelConverter.hpp"

using engine::GameObject;
using nlohmann::json;

namespace {

class TiledLevelConverterTest : public LevelsTest {
 protected:
  GameObject* loadMini() {
    const engine::Template* t = engine::Template::load("maps/Mini");
    EXPECT_NE(t, nullptr);
    return t ? t->instantiate() : nullptr;
  }
};

TEST_F(TiledLevelConverterTest, LevelRootCarriesTheMapsBoundsStartAndTheme) {
  json out;
  std::string error;
  ASSERT_TRUE(TiledLevelConverter::convertText(readJson("maps/Mini.tmj").dump(), "maps/Mini", out, error)) << error;
  EXPECT_EQ(out["name"], "Mini");
  ASSERT_EQ(out["components"].size(), 1u);
  const json& info = out["components"][0];
  EXPECT_EQ(info["type"], "PlatformLevelInfo");
  EXPECT_EQ(info["bounds"], json({0, 0, 8, 5}));
  // The point at pixel (150, 400) on a 5-tile-high map: one unit above the bottom.
  EXPECT_EQ(info["playerStart"], json({1.5, 1}));
  EXPECT_EQ(info["theme"], "snow");

  GameObject* level = loadMini();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->name(), "Mini");
  ASSERT_NE(level->findChild("Things/PlayerStart"), nullptr);
  EXPECT_EQ(level->findChild("Things/PlayerStart")->transform().position(), engine::Vector3(1.5f, 1, 0));
  EXPECT_EQ(errorLines(), 0);
}

TEST_F(TiledLevelConverterTest, GroundIsMergedIntoFewBoxesAndDrawnInRuns) {
  GameObject* level = loadMini();
  ASSERT_NE(level, nullptr);
  GameObject* ground = level->findChild("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->tag(), "Ground");
  EXPECT_EQ(ground->layer(), engine::Layers::nameToLayer("Ground"));
  auto* collider = ground->getComponent<engine::TileGroundCollider2D>();
  ASSERT_NE(collider, nullptr);
  // The flower (tile 3) is drawn but not solid: the floor and the 2 x 2 block remain.
  std::vector<engine::Rect> boxes = collider->boxes();
  ASSERT_EQ(boxes.size(), 2u);
  // The ground object sits at the map's top-left corner, so the floor covers y 0..1 in the world.
  EXPECT_EQ(ground->transform().position(), engine::Vector3(0, 5, 0));
  EXPECT_EQ(boxes[0].x, 5);
  EXPECT_EQ(boxes[0].width, 2);
  EXPECT_EQ(boxes[0].height, 2);
  EXPECT_EQ(boxes[1].width, 8);
  EXPECT_EQ(boxes[1].y, -5);

  // Sprites: the floor run of grass and the block's top row (grass), its
  // lower row (dirt) and the flower: four renderers, not thirteen.
  int renderers = 0;
  bool sawFloor = false;
  for (const auto& child : ground->children()) {
    auto* sr = child->getComponent<engine::SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    ++renderers;
    if (sr->size == engine::Vector2(8, 1)) {
      sawFloor = true;
      EXPECT_EQ(sr->drawMode, engine::SpriteDrawMode::Tiled);
      EXPECT_EQ(child->transform().position(), engine::Vector3(4, 0.5f, 0));
    }
  }
  EXPECT_EQ(renderers, 4);
  EXPECT_TRUE(sawFloor);
}

TEST_F(TiledLevelConverterTest, ClassesBecomeTemplatesAndPropertiesSetTheirFields) {
  GameObject* level = loadMini();
  ASSERT_NE(level, nullptr);
  GameObject* thing = level->findChild("Things/LevelTestThing");
  ASSERT_NE(thing, nullptr);
  EXPECT_EQ(thing->tag(), "Danger");  // from the template
  EXPECT_EQ(thing->transform().position(), engine::Vector3(3.5f, 2.5f, 0));  // the rectangle's centre
  auto* mover = thing->getComponent<LevelTestMover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_FLOAT_EQ(mover->speed, 4.25f);
  EXPECT_EQ(mover->dir, engine::Vector2(-1, 0.5f));
  EXPECT_EQ(mover->mode, LevelTestMode::UpDown);
  auto* body = thing->findChild("Body")->getComponent<LevelTestMover>();
  EXPECT_FLOAT_EQ(body->speed, 7);
  auto* sr = thing->getComponent<engine::SpriteRenderer>();
  EXPECT_NEAR(sr->color.r, 1.0f, 1e-4f);
  EXPECT_NEAR(sr->color.a, 0x80 / 255.0f, 1e-4f);

  // Object properties point at the markers, wherever they lie in the list.
  ASSERT_TRUE(mover->start);
  ASSERT_TRUE(mover->end);
  EXPECT_EQ(mover->start->transform().position(), engine::Vector3(2, 2.5f, 0));
  EXPECT_EQ(mover->end->transform().position(), engine::Vector3(7, 4.5f, 0));
  EXPECT_EQ(mover->start->name(), "Marker2");

  // A named marker keeps its name; an unnamed one is called after its id.
  GameObject* rose = level->findChild("Things/Rose");
  ASSERT_NE(rose, nullptr);
  EXPECT_EQ(rose->transform().position(), engine::Vector3(0.5f, 1, 0));
  EXPECT_EQ(errorLines(), 0);
}

// Maps that cannot make a level are refused with a message naming the place.
TEST_F(TiledLevelConverterTest, RefusesMapsThatCannotBeALevel) {
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"a reference to an object that is not a marker",
       [](json& m) { m["layers"][1]["objects"][3]["properties"][1]["value"] = 4; }, "object 4"},
      {"a reference to no object at all",
       [](json& m) { m["layers"][1]["objects"][3]["properties"][1]["value"] = 99; }, "object 99"},
      {"a tile no tileset holds", [](json& m) { m["layers"][0]["data"][0] = 40; }, "(0, 0)"},
      {"tiles that are not square", [](json& m) { m["tileheight"] = 50; }, "square"},
      {"a vector field given words", [](json& m) { m["layers"][1]["objects"][3]["properties"][3]["value"] = "left"; },
       "LevelTestMover.dir"},
  };
  for (const Case& c : cases) {
    json map = readJson("maps/Mini.tmj");
    c.change(map);
    json out;
    std::string error;
    EXPECT_FALSE(TiledLevelConverter::convertText(map.dump(), "maps/Broken", out, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

TEST_F(TiledLevelConverterTest, ClassNamesTemplatesInThePoolsFolders) {
  EXPECT_EQ(TiledLevelConverter::templatePathForClass("LevelTestThing"), "vantrel/LevelTestThing");
  EXPECT_EQ(TiledLevelConverter::templatePathForClass("some/Where"), "some/Where");
  // An unknown class still names a path, so the level builds with a logged placeholder.
  EXPECT_EQ(TiledLevelConverter::templatePathForClass("NoSuchThing"), "vantrel/NoSuchThing");
}

TEST_F(TiledLevelConverterTest, PropertyValuesTakeTheFormTheirFieldReads) {
  auto value = [](const char* type, json v, const std::string& kind) {
    TiledProperty p{"X.y", type, "", std::move(v)};
    json out;
    std::string error;
    bool ok = TiledLevelConverter::propertyToFieldValue(p, kind, [](int id) { return id == 7 ? "L/M7" : ""; }, out,
                                                        error);
    return ok ? out : json("error: " + error);
  };
  EXPECT_EQ(value("string", "3 4", "Vector2"), json({3, 4}));
  EXPECT_EQ(value("string", "[3, 4, 5]", "Vector3"), json({3, 4, 5}));
  EXPECT_EQ(value("string", "Ground, PlaneSwitch", "LayerMask"), json({"Ground", "PlaneSwitch"}));
  EXPECT_EQ(value("string", "id10", "enum"), json("id10"));
  EXPECT_EQ(value("class", json({{"x", 1}, {"y", -1}}), "Vector2"), json({1, -1}));
  EXPECT_EQ(value("color", "#ff102030", "Color"), json("#102030ff"));
  EXPECT_EQ(value("object", 7, "GameObject"), json("L/M7"));
  EXPECT_EQ(value("object", 0, "GameObject"), json(""));
  EXPECT_EQ(value("file", "../art/stage/deco/rock_1.svg", "Sprite"), json("stage/deco/rock_1"));
  EXPECT_EQ(value("float", 2.5, "float"), json(2.5));
}

}  // namespace

// Every level of the game loads as a template: the map reads, its tileset is
// found beside it, the ground is one merged collider and the level info is filled.
TEST_F(TiledLevelConverterTest, EveryGameLevelLoadsAsATemplate) {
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
