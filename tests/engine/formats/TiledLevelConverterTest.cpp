// The map converter on a small map (tests/engine/data/formats/Mini.tmj) with
// the test game's names: classes become template instances, properties set
// fields, marker references resolve to the markers, the ground is merged,
// and what the settings name (markers, start, ground, root) is what is used.
#include <sys/resource.h>

#include <set>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/TileGroundCollider2D.hpp"
#include "tests/engine/formats/FormatsTest.hpp"

using engine::GameObject;
using engine::TiledLevelConverter;
using nlohmann::json;

namespace {

class TiledLevelConverterTest : public FormatsTest {
 protected:
  GameObject* loadMini() {
    const engine::Template* t = engine::Template::load("formats/Mini");
    EXPECT_NE(t, nullptr);
    return t ? t->instantiate() : nullptr;
  }
};

TEST_F(TiledLevelConverterTest, RootIsNamedAfterThePathAndCarriesWhatTheSettingsMakeOfMapAndStart) {
  json out;
  std::string error;
  ASSERT_TRUE(TiledLevelConverter::convertText(readJson("Mini.tmj").dump(), "formats/Mini", settings(), out, error))
      << error;
  EXPECT_EQ(out["name"], "Mini");
  // The start point at pixel (150, 400) on a 5-tile-high map: one unit above the bottom.
  EXPECT_EQ(out["components"], json::array({{{"type", "MapTestMover"}, {"speed", 8}, {"dir", {1.5, 1}}}}));

  GameObject* level = loadMini();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->name(), "Mini");
  EXPECT_EQ(level->getComponent<MapTestMover>()->dir, engine::Vector2(1.5f, 1));
  // The start is a marker named after its class.
  ASSERT_NE(level->findChild("Things/Start"), nullptr);
  EXPECT_EQ(level->findChild("Things/Start")->transform().position(), engine::Vector3(1.5f, 1, 0));
  EXPECT_EQ(errorLines(), 0);
}

TEST_F(TiledLevelConverterTest, GroundIsMergedIntoFewBoxesAndDrawnInRuns) {
  GameObject* level = loadMini();
  ASSERT_NE(level, nullptr);
  GameObject* ground = level->findChild("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->tag(), "Floor");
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

  // Sprites: the floor run, the block's top row, its lower row and the
  // flower: four renderers, not thirteen.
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
  EXPECT_EQ(errorLines(), 0);
}

TEST_F(TiledLevelConverterTest, ClassesBecomeTemplatesAndPropertiesSetTheirFields) {
  GameObject* level = loadMini();
  ASSERT_NE(level, nullptr);
  GameObject* thing = level->findChild("Things/MapTestThing");
  ASSERT_NE(thing, nullptr);
  EXPECT_EQ(thing->tag(), "Danger");  // from the template
  EXPECT_EQ(thing->transform().position(), engine::Vector3(3.5f, 2.5f, 0));  // the rectangle's centre
  auto* mover = thing->getComponent<MapTestMover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_FLOAT_EQ(mover->speed, 4.25f);
  EXPECT_EQ(mover->dir, engine::Vector2(-1, 0.5f));
  EXPECT_EQ(mover->mode, MapTestMode::UpDown);
  auto* body = thing->findChild("Body")->getComponent<MapTestMover>();
  EXPECT_FLOAT_EQ(body->speed, 7);
  auto* sr = thing->getComponent<engine::SpriteRenderer>();
  EXPECT_NEAR(sr->color.r, 1.0f, 1e-4f);
  EXPECT_NEAR(sr->color.a, 0x80 / 255.0f, 1e-4f);

  // Object properties point at the markers, wherever they lie in the list;
  // a marker class of the settings ("Waypoint") is a marker like no class.
  ASSERT_TRUE(mover->start);
  ASSERT_TRUE(mover->end);
  EXPECT_EQ(mover->start->transform().position(), engine::Vector3(2, 2.5f, 0));
  EXPECT_EQ(mover->end->transform().position(), engine::Vector3(7, 4.5f, 0));
  EXPECT_EQ(mover->start->name(), "Marker2");
  EXPECT_EQ(mover->end->name(), "Marker3");

  // A named marker keeps its name; an unnamed one is called after its id.
  GameObject* rose = level->findChild("Things/Rose");
  ASSERT_NE(rose, nullptr);
  EXPECT_EQ(rose->transform().position(), engine::Vector3(0.5f, 1, 0));
  EXPECT_EQ(errorLines(), 0);
}

TEST_F(TiledLevelConverterTest, SettingsLeftEmptyAddNothingOfTheirOwn) {
  engine::TiledLevelSettings bare;
  bare.templateForClass = [](const std::string& cls) { return "formats/" + cls; };
  engine::TiledMap map;
  std::string error;
  ASSERT_TRUE(engine::parseTiledMap(
      readJson("Mini.tmj").dump(),
      [](const std::string& file, std::string& out) {
        json tileset = readJson(file);
        out = tileset.dump();
        return tileset.is_object();
      },
      map, error))
      << error;
  engine::TiledConversion conversion;
  // Only "Marker" is a marker class unless the settings say more: the
  // reference to the "Waypoint" no longer finds a marker.
  EXPECT_FALSE(TiledLevelConverter::convert(map, "formats/Mini", bare, conversion, error));
  EXPECT_NE(error.find("refers to object 3, which is not a marker"), std::string::npos) << error;
  bare.markerClasses.push_back("Waypoint");
  ASSERT_TRUE(TiledLevelConverter::convert(map, "formats/Mini", bare, conversion, error)) << error;
  const json& root = conversion.root;
  EXPECT_EQ(root["components"], json::array());
  EXPECT_FALSE(root["children"][0].contains("tag"));
  EXPECT_FALSE(root["children"][0].contains("layer"));
  // Without a start class, "Start" is a class like any other: an instance of its template.
  EXPECT_EQ(root["children"][1]["children"][0]["template"], "formats/Start");
  EXPECT_TRUE(conversion.warnings.empty());

  bare.templateForClass = nullptr;
  EXPECT_FALSE(TiledLevelConverter::convert(map, "formats/Mini", bare, conversion, error));
  EXPECT_NE(error.find("no template lookup"), std::string::npos) << error;
}

TEST_F(TiledLevelConverterTest, AMapWithoutAStartIsWarnedAbout) {
  json map = readJson("Mini.tmj");
  map["layers"][1]["objects"][0]["type"] = "";
  json out;
  std::string error;
  ASSERT_TRUE(TiledLevelConverter::convertText(map.dump(), "formats/NoStart", settings(), out, error)) << error;
  EXPECT_EQ(out["components"][0]["dir"], json({0, 0}));
  EXPECT_TRUE(log().contains("formats/NoStart: no \"Start\" point: the level starts at its origin"));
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
       "MapTestMover.dir"},
      {"a layer drawn at order 1e308",
       [](json& m) { m["layers"][0]["properties"] = {{{"name", "sortingOrder"}, {"type", "float"}, {"value", 1e308}}}; },
       "layer 'Ground': property 'sortingOrder' must be a whole number from -2147483648 to 2147483647"},
      {"a reference to object 1e10",
       [](json& m) { m["layers"][1]["objects"][3]["properties"][1]["value"] = 10000000000LL; },
       "property 'MapTestMover.start': '10000000000' is not an object id"},
  };
  for (const Case& c : cases) {
    json map = readJson("Mini.tmj");
    c.change(map);
    json out;
    std::string error;
    EXPECT_FALSE(TiledLevelConverter::convertText(map.dump(), "formats/Broken", settings(), out, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

TEST_F(TiledLevelConverterTest, PropertyValuesTakeTheFormTheirFieldReads) {
  auto value = [](const char* type, json v, const std::string& kind) {
    engine::TiledProperty p{"X.y", type, "", std::move(v)};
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

// The largest this process has been, in bytes.
long peakMemory() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss * 1024L;  // kilobytes on Linux
}

// 300 x 300 tiles, each a picture of its own: a 530 KB map that once took
// one whole-map mask per picture (7.9 GB). Now it costs its cells.
TEST_F(TiledLevelConverterTest, AMapOfManyDifferentTilesCostsItsCellsNotAMaskEach) {
  const int side = 300;
  json map = readJson("Mini.tmj");
  map["width"] = side;
  map["height"] = side;
  map["tilesets"] = json::array({{{"firstgid", 1}, {"name", "many"}, {"tilewidth", 100}, {"tileheight", 100}}});
  json& ground = map["layers"][0];
  ground["width"] = side;
  ground["height"] = side;
  ground["data"] = json::array();
  for (int i = 0; i < side * side; ++i) ground["data"].push_back(i + 1);
  map["layers"].erase(1);
  const long before = peakMemory();
  json out;
  std::string error;
  ASSERT_TRUE(TiledLevelConverter::convertText(map.dump(), "formats/Many", settings(), out, error)) << error;
  EXPECT_LT(peakMemory() - before, 1024L * 1024 * 1024) << "far below one mask per picture";
  ASSERT_EQ(out["children"][0]["components"][0]["rows"].size(), static_cast<size_t>(side));
  // No tile has a sprite: a few are named, the rest counted in one line.
  EXPECT_EQ(log().count("has no \"sprite\" property; it is not drawn"), 5);
  EXPECT_TRUE(log().contains("layer 'Ground': 89995 more tiles have no \"sprite\" property"));
}

// Objects that share a name and even an id (a broken map) still get names of
// their own, and as many of them cost no more than their number.
TEST_F(TiledLevelConverterTest, ManyObjectsOfOneNameAndIdGetNamesOfTheirOwn) {
  json map = readJson("Mini.tmj");
  json& objects = map["layers"][1]["objects"];
  objects = json::array();
  for (int i = 0; i < 3000; ++i)
    objects.push_back({{"id", 7}, {"name", "A"}, {"type", ""}, {"point", true}, {"x", 50}, {"y", 50}});
  json out;
  std::string error;
  ASSERT_TRUE(TiledLevelConverter::convertText(map.dump(), "formats/Same", settings(), out, error)) << error;
  const json& made = out["children"][1]["children"];
  ASSERT_EQ(made.size(), 3000u);
  std::set<std::string> names;
  for (const json& o : made) names.insert(o["name"].get<std::string>());
  EXPECT_EQ(names.size(), 3000u);
  EXPECT_EQ(made[0]["name"], "A");
  EXPECT_EQ(made[1]["name"], "A_7");
  EXPECT_EQ(made[2]["name"], "A_7_2");
  EXPECT_EQ(made[2999]["name"], "A_7_2999");
}

}  // namespace
