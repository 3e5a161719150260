// The map reader on maps that are broken or made to hurt: every number is
// checked against the reader's limits, so each bad map below is one clear
// error naming the layer, object and key, never a crash, an exhausted
// memory or a conversion without meaning. Sound maps at the very limits
// still read.
#include <gtest/gtest.h>

#include "engine/formats/TiledMap.hpp"
#include "tests/engine/formats/FormatsTest.hpp"

using engine::TiledMap;
using nlohmann::json;

namespace {

// Four by two tiles with an embedded tileset, and one object with a property.
json smallMap() {
  // Every test starts from this map and changes one part, so whatever is left alone has to stay
  // valid. Each layer size matches the map's, 4 x 2 cells need exactly eight data entries, and the
  // gids used, 1 and 2, fall in the tileset's range of 1 to 4.
  return json::parse(R"({
    "type": "map", "orientation": "orthogonal", "infinite": false,
    "width": 4, "height": 2, "tilewidth": 100, "tileheight": 100, "nextobjectid": 2,
    "tilesets": [{"firstgid": 1, "name": "t", "tilewidth": 100, "tileheight": 100, "tilecount": 4, "columns": 2,
                  "tiles": [{"id": 1, "properties": [{"name": "sprite", "type": "string", "value": "ui/panel"}]}]}],
    "layers": [
      {"id": 1, "name": "Ground", "type": "tilelayer", "width": 4, "height": 2, "data": [0, 0, 0, 0, 1, 2, 2, 1]},
      {"id": 2, "name": "Things", "type": "objectgroup", "objects": [
        {"id": 1, "name": "", "type": "", "point": true, "x": 50, "y": 150,
         "properties": [{"name": "Some.thing", "type": "class", "value": "DEEP"}]}]}
    ]})");
}

// The map's text with the property's value nested `depth` arrays deep
// (built as text: a value that deep cannot be built as JSON without recursion).
std::string withNestedValue(int depth) {
  // dump() writes the string together with its quotes, and the placeholder includes them, so the
  // new value is a bare array and not a string of brackets. If smallMap() lost the DEEP value,
  // find() would return npos and replace() would throw.
  std::string text = smallMap().dump();
  const std::string placeholder = "\"DEEP\"";
  // All opening brackets come first, then as many closing ones: a depth of 3 gives [[[]]], whose
  // innermost array is empty.
  std::string nested = std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
  return text.replace(text.find(placeholder), placeholder.size(), nested);
}

// Folds success and failure into one string, so a test can compare the outcome with either "ok" or
// the whole error text. The map is handed to out even when reading failed, so check the result
// before using it.
std::string read(const std::string& text, TiledMap* out = nullptr) {
  TiledMap map;
  std::string error;
  bool ok = engine::parseTiledMap(text, nullptr, map, error);
  if (out) *out = std::move(map);
  return ok ? std::string("ok") : error;
}

// These return references into the caller's json, so assigning through them changes that map. They
// go by position: the tile layer must stay first and the object layer second in smallMap().
json& ground(json& m) { return m["layers"][0]; }
json& object(json& m) { return m["layers"][1]["objects"][0]; }

}  // namespace

TEST(TiledMapTest, BadNumbersAreOneErrorNamingWhereTheyAre) {
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* error;  // the whole error
  };
  // Many rows sit one step past a limit, such as 4097 for 4096 or 4294967296 for 4294967295. The y
  // of -16777217 has no exact float, and rounding it to one would give -16777216, which is in
  // range, so it is refused only if compared before narrowing. Errors about an object give its id,
  // except the one about the id itself, which can name only the layer.
  const Case cases[] = {
      {"a layer without width and two thousand million rows (0 x h is 0 cells)",
       [](json& m) {
         // The empty data list agrees with zero cells, so a check of the cell count alone would
         // let this layer through. The bound on height itself has to catch it.
         ground(m)["width"] = 0;
         ground(m)["height"] = 2000000000;
         ground(m)["data"] = json::array();
       },
       "layer 'Ground': 'height' must be a whole number from 0 to 4096"},
      {"a map 7e70 tiles wide", [](json& m) { m["width"] = 7e70; }, "'width' must be a whole number from 1 to 4096"},
      {"a map wider than a level", [](json& m) { m["width"] = 4097; }, "'width' must be a whole number from 1 to 4096"},
      {"a map of half tiles", [](json& m) { m["height"] = 2.5; }, "'height' must be a whole number from 1 to 4096"},
      {"tiles 2^31 pixels wide", [](json& m) { m["tilewidth"] = 2147483648.0; },
       "'tilewidth' must be a whole number from 1 to 4096"},
      {"an object at x 1e300", [](json& m) { object(m)["x"] = 1e300; },
       "layer 'Things' object 1: 'x' must be a number from -16777216 to 16777216"},
      {"an object far above the map", [](json& m) { object(m)["y"] = -16777217.0; },
       "layer 'Things' object 1: 'y' must be a number from -16777216 to 16777216"},
      {"an object turned 1e20 degrees", [](json& m) { object(m)["rotation"] = 1e20; },
       "layer 'Things' object 1: 'rotation' must be a number from -3600 to 3600"},
      {"an object id past int", [](json& m) { object(m)["id"] = 3000000000LL; },
       "layer 'Things': 'id' must be a whole number"},
      {"a layer offset past the limit", [](json& m) { ground(m)["offsetx"] = 1e9; },
       "layer 'Ground': 'offsetx' must be a number from -16777216 to 16777216"},
      {"a negative tile", [](json& m) { ground(m)["data"][2] = -1; },
       "layer 'Ground': tile data must be whole numbers from 0 to 4294967295"},
      {"a tile past 32 bits", [](json& m) { ground(m)["data"][2] = 4294967296LL; },
       "layer 'Ground': tile data must be whole numbers from 0 to 4294967295"},
      {"a tile object's gid of a fraction", [](json& m) { object(m)["gid"] = 1.5; },
       "layer 'Things' object 1: 'gid' must be a whole number from 0 to 4294967295"},
      {"a tileset starting at gid 0", [](json& m) { m["tilesets"][0]["firstgid"] = 0; },
       "tileset: 'firstgid' must be a whole number from 1 to 268435455"},
      {"a tileset of 1e12 tiles", [](json& m) { m["tilesets"][0]["tilecount"] = 1e12; },
       "tileset: 'tilecount' must be a whole number from 0 to 268435455"},
  };
  // A fresh map for each row keeps one row's damage from hiding the next one's error. The change
  // is written out with dump(), so the reader meets it as text, as in a real file.
  for (const Case& c : cases) {
    json map = smallMap();
    c.change(map);
    EXPECT_EQ(read(map.dump()), c.error) << c.what;
  }
}

TEST(TiledMapTest, PropertyValuesNestedTooDeeplyAreRefusedBeforeAnythingCopiesThem) {
  // A million deep overflowed the stack when the value was copied.
  EXPECT_EQ(read(withNestedValue(1000000)),
            "layer 'Things' object 1 property 'Some.thing': the value is nested more than 64 deep");
  // One level past the limit must fail and the limit itself must read, which pins the edge
  // exactly.
  EXPECT_NE(read(withNestedValue(engine::TiledMaxValueDepth + 1)), "ok");
  TiledMap map;
  // ASSERT rather than EXPECT, because the next line indexes into layers that a failed read may
  // not have filled.
  ASSERT_EQ(read(withNestedValue(engine::TiledMaxValueDepth), &map), "ok");
  EXPECT_TRUE(map.layers[1].objects[0].properties[0].value.is_array());
}

TEST(TiledMapTest, MapsAtTheLimitsStillRead) {
  json map = smallMap();
  // A single row of the greatest width reaches the limit with only 4096 cells, and the layer is
  // given the same size to match.
  map["width"] = engine::TiledMaxTiles;
  map["height"] = 1;
  ground(map)["width"] = engine::TiledMaxTiles;
  ground(map)["height"] = 1;
  ground(map)["data"] = json::array();
  // Odd cells hold gid 2 with the top bit set, even cells are empty. Cell 1 therefore has to come
  // out as gid 2 and flip 1. The u suffix matters: the value is above the largest int and must be
  // written as a positive number.
  for (int i = 0; i < engine::TiledMaxTiles; ++i) ground(map)["data"].push_back(i % 2 ? 0x80000002u : 0u);
  object(map)["x"] = engine::TiledMaxCoordinate;
  object(map)["y"] = -engine::TiledMaxCoordinate;
  object(map)["id"] = 2147483647;
  map["nextobjectid"] = 2147483647;
  TiledMap out;
  ASSERT_EQ(read(map.dump(), &out), "ok");
  EXPECT_EQ(out.width, engine::TiledMaxTiles);
  EXPECT_EQ(out.layers[0].gids[1], 2u);
  EXPECT_EQ(out.layers[0].flips[1], 1) << "the horizontal flip bit, kept apart";
  EXPECT_EQ(out.layers[1].objects[0].x, engine::TiledMaxCoordinate);
  // Whole numbers written as floats are whole numbers.
  map["width"] = 4096.0;
  // dump() writes this width as 4096.0, which passes because its fraction is zero, unlike the 2.5
  // in the bad cases.
  EXPECT_EQ(read(map.dump()), "ok");
}

TEST(TiledMapTest, TilesAndTilesetsAreFoundByIdWhateverTheirOrderInTheFile) {
  json map = smallMap();
  // Use this reference only before the push_back below: growing the tilesets array may move its
  // elements and leave it dangling.
  json& tiles = map["tilesets"][0]["tiles"];
  tiles = json::array({{{"id", 3}, {"type", "c"}}, {{"id", 0}, {"type", "a"}}, {{"id", 2}, {"type", "b"}},
                       {{"id", 0}, {"type", "second a"}}});
  // The first tileset covers gids 1 to 4, so this one starts right after it and covers 5 to 14.
  map["tilesets"].push_back({{"firstgid", 5}, {"name", "u"}, {"tilecount", 10}});
  // Now the tileset with the higher gids comes first, so a lookup that trusted the order in the
  // file would go wrong.
  std::swap(map["tilesets"][0], map["tilesets"][1]);
  TiledMap out;
  ASSERT_EQ(read(map.dump(), &out), "ok");
  int local = -1;
  // Gid 4 less the firstgid of 1 gives the local id 3, the last tile of that tileset.
  const engine::TiledTileset* t = out.tilesetFor(4, &local);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name, "t");
  EXPECT_EQ(local, 3);
  EXPECT_EQ(t->tile(3)->type, "c");
  EXPECT_EQ(t->tile(0)->type, "a") << "the first of two tiles with one id";
  // Id 1 is within the tile count, but the new tiles list has no entry for it, so there is nothing
  // to return.
  EXPECT_EQ(t->tile(1), nullptr);
  EXPECT_EQ(out.tilesetFor(5, &local)->name, "u");
  EXPECT_EQ(local, 0);
  EXPECT_EQ(out.tilesetFor(15), nullptr) << "past the last tileset's tiles";
  EXPECT_EQ(out.tilesetFor(0), nullptr);
}
