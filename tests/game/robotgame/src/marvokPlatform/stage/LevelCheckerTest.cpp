// levelcheck on a sound map and on broken copies of it: each fault is found,
// and named by layer and object id.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "LevelsTestSupport.hpp"
#include "tools/levelcheck/LevelChecker.hpp"

using nlohmann::json;

namespace {

// Holds the game's own class rules and one sound map. A test copies the map, breaks the copy and
// looks at what the checker reports.
class LevelCheckerTest : public LevelsTest {
 protected:
  void SetUp() override {
    LevelsTest::SetUp();
    // These are the rules the game ships, not a test copy, so a change there, such as a new enum
    // value, can change the messages expected below.
    std::ifstream in(std::string(GRENDIVAR_CONTENT_DIR) + "/marvokLevels/level-classes.json");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    ASSERT_TRUE(LevelRules::parse(ss.str(), rules_, error)) << error;
    good_ = readJson("maps/Good.tmj");
    // readJson does not throw on a missing or malformed file, so this is where a bad Good.tmj is
    // noticed.
    ASSERT_TRUE(good_.is_object());
  }

  // Checks a map as if it lay beside the real tileset, with every template
  // and sprite present unless a case says otherwise.
  std::vector<LevelProblem> check(const json& map, bool imagesExist = true, bool templatesExist = true) {
    // The map is written out as text again, so it passes through the same parsing as a file would.
    return checkText(map.dump(), imagesExist, templatesExist);
  }
  // Takes raw text, for cases that edit the text itself. Files the map refers to are really read
  // from the data folder, while images and templates get the fixed answers the caller asks for.
  std::vector<LevelProblem> checkText(const std::string& text, bool imagesExist = true, bool templatesExist = true) {
    LevelChecker checker(rules_);
    checker.setTemplateTest([templatesExist](const std::string&) { return templatesExist; });
    // A search from the back limited to position 0 is a prefix test: a sprite counts as present
    // when its path begins with "stage/".
    checker.setSpriteTest([](const std::string& path) { return path.rfind("stage/", 0) == 0; });
    const std::string dir = dataDir() + "/maps/";
    auto reader = [&dir](const std::string& relative, std::string& out) {
      std::ifstream in(dir + relative);
      // False tells the checker that the file cannot be read; out is then left as it was.
      if (!in) return false;
      std::stringstream ss;
      ss << in.rdbuf();
      out = ss.str();
      return true;
    };
    auto exists = [imagesExist](const std::string&) { return imagesExist; };
    return checker.checkText("Good.tmj", text, reader, exists);
  }

  // Good.tmj has its tile layer "Ground" at index 0 and its object layer "Objects" at index 1. The
  // cases below rely on that order.
  static json& objects(json& map) { return map["layers"][1]["objects"]; }
  // The object with that id.
  static json& object(json& map, int id) {
    // Gives a reference into the map, so an edit through it changes the map. An id that is not
    // there throws, or a case could break nothing without anyone noticing.
    for (json& o : objects(map))
      if (o["id"] == id) return o;
    throw std::runtime_error("no object " + std::to_string(id));
  }

  LevelRules rules_;
  // Stays as loaded; the tests change copies of it.
  json good_;
};

// Puts each problem on a line of its own for failure messages. No problems give an empty string.
std::string describe(const std::vector<LevelProblem>& problems) {
  std::string s;
  for (const LevelProblem& p : problems) s += "\n  " + p.text();
  return s;
}

// The ground for the cases below: as the unbroken map gives no problem, what they find comes from
// the break.
TEST_F(LevelCheckerTest, SoundMapHasNoProblems) {
  std::vector<LevelProblem> problems = check(good_);
  EXPECT_TRUE(problems.empty()) << describe(problems);
}

TEST_F(LevelCheckerTest, FindsEachKindOfBrokenMap) {
  // One fault and the problem it must cause. The message need only be a part of the reported text,
  // and an objectId of 0 means that the problem belongs to no single object.
  struct Case {
    const char* what;
    std::function<void(json&)> breakIt;
    std::string layer;  // where the problem must be reported ("" for the map)
    int objectId;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"unknown class", [](json& m) { object(m, 13)["type"] = "Enemy99"; }, "Objects", 13, "unknown class 'Enemy99'"},
      {"missing property", [](json& m) { object(m, 16)["properties"].erase(1); }, "Objects", 16,
       "missing property 'PlaneMove.endPointGameObject'"},
      {"property of the wrong type",
       [](json& m) { object(m, 20)["properties"][0] = {{"name", "Spring.power"}, {"type", "string"}, {"value", "big"}}; },
       "Objects", 20, "'Spring.power' must be a float"},
      {"property the class does not take",
       [](json& m) { object(m, 20)["properties"].push_back({{"name", "Spring.force"}, {"type", "float"}, {"value", 1}}); },
       "Objects", 20, "unknown property 'Spring.force'"},
      {"enum value the game does not know",
       [](json& m) { object(m, 19)["properties"][0]["value"] = "id3"; }, "Objects", 19, "must be one of id1|id2|id10|idBoss"},
      {"vector given as a word", [](json& m) { object(m, 13)["properties"][0]["value"] = "left"; }, "Objects", 13,
       "'EnemyBase.dir' must be two numbers"},
      {"dangling marker", [](json& m) { object(m, 19)["properties"][2]["value"] = 999; }, "Objects", 19,
       "refers to object 999, which is not in the map"},
      {"reference to an object that is no marker", [](json& m) { object(m, 16)["properties"][0]["value"] = 3; },
       "Objects", 16, "refers to object 3, which is not a marker"},
      {"two end points",
       [](json& m) {
         // A copy by value, taken before push_back, which may move the array and leave a reference
         // into it dangling.
         json copy = object(m, 2);
         copy["id"] = 21;
         objects(m).push_back(copy);
         // Raised along with the new id 21; otherwise the copy would also be at or above the next
         // object id, a second fault.
         m["nextobjectid"] = 22;
       },
       "", 0, "needs exactly one EndPoint, has 2"},
      {"no end point", [](json& m) { object(m, 2)["type"] = ""; }, "", 0, "needs exactly one EndPoint, has 0"},
      {"no start", [](json& m) { object(m, 1)["type"] = ""; }, "", 0, "needs exactly one PlayerStart point, has 0"},
      {"duplicate ids", [](json& m) { object(m, 20)["id"] = 12; }, "Objects", 12, "same id as another object"},
      {"id the editor would hand out again", [](json& m) { m["nextobjectid"] = 15; }, "Objects", 15,
       "at or above the map's next object id"},
      {"object outside the map", [](json& m) { object(m, 20)["x"] = 2050; }, "Objects", 20, "lies outside the map"},
      {"object above the map", [](json& m) { object(m, 5)["y"] = -10; }, "Objects", 5, "lies outside the map"},
      {"enemy sealed in ground", [](json& m) { object(m, 13)["y"] = 950; }, "Objects", 13, "sealed in ground"},
      {"spawn point sealed in ground", [](json& m) { object(m, 19)["y"] = 1000; }, "Objects", 19, "sealed in ground"},
      {"enemy walled off",
       [](json& m) {
         json& data = m["layers"][0]["data"];
         // Tiles are stored row by row, 20 to a row, so row r, column c is at r * 20 + c. This
         // draws a closed ring of ground along rows 2 and 6 and columns 6 and 19, leaving rows 3
         // to 5 free inside.
         for (int r = 2; r <= 6; ++r)
           for (int c = 6; c < 20; ++c)
             if (r == 2 || r == 6 || c == 6 || c == 19) data[r * 20 + c] = 2;
         // At 100 pixels a tile, x 1650 is column 16 and y 600 is the top of row 6, so the enemy
         // stands on the ring's floor: not in ground, yet shut in.
         object(m, 13)["x"] = 1650;
         object(m, 13)["y"] = 600;
       },
       "Objects", 13, "walled off"},
      {"end point out of reach",
       [](json& m) {
         json& data = m["layers"][0]["data"];
         // A wall in column 17 from the top row down to row 7, so there is no way over it to the
         // end point.
         for (int r = 0; r < 8; ++r) data[r * 20 + 17] = 2;
       },
       "Objects", 2, "cannot be reached"},
      {"too little gold", [](json& m) { object(m, 12)["type"] = ""; }, "", 0, "holds 9 gold"},
      {"nail ball placed directly", [](json& m) { object(m, 13)["type"] = "Enemy10"; }, "Objects", 13,
       "through an EnemyBronPoint with id10"},
      {"unknown theme", [](json& m) { m["properties"][0]["value"] = "jungle"; }, "", 0, "unknown theme 'jungle'"},
      {"tile without a tileset", [](json& m) { m["layers"][0]["data"][3] = 500; }, "Ground", 0, "which no tileset has"},
      // The sheet's last two places are empty: the editor offers them, the game has nothing to draw.
      {"tile of an empty place on the sheet", [](json& m) { m["layers"][0]["data"][3] = 96; }, "Ground", 0,
       "tile 95 of tileset 'stage-tiles' has no \"sprite\" property"},
      {"map smaller than a screen",
       [](json& m) {
         // The map loses its two top rows in a consistent way: the height of map and layer, the
         // first 40 tiles (2 x 20), and 200 pixels from each object's y. The objects keep their
         // place on the ground and the size is the fault that is left.
         m["height"] = 8;
         m["layers"][0]["height"] = 8;
         json& data = m["layers"][0]["data"];
         data.erase(data.begin(), data.begin() + 40);
         for (json& o : objects(m)) o["y"] = o["y"].get<double>() - 200;
       },
       "", 0, "at least 20 x 10 tiles"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so faults do not add up.
    json map = good_;
    c.breakIt(map);
    std::vector<LevelProblem> problems = check(map);
    bool found = false;
    // Some problem must match in message, file, layer and object at once. Others may stand beside
    // it, because one break can have several effects.
    for (const LevelProblem& p : problems)
      found = found || (p.message.find(c.message) != std::string::npos && p.file == "Good.tmj" && p.layer == c.layer &&
                        p.objectId == c.objectId);
    EXPECT_TRUE(found) << c.what << ": expected \"" << c.message << "\" at layer '" << c.layer << "' object "
                       << c.objectId << ", got:" << describe(problems);
  }
}

TEST_F(LevelCheckerTest, FindsMissingTemplatesAndTileSheets) {
  // Both lookups fail at once, and both kinds of problem must be in the one list: the checker does
  // not stop at the first.
  std::vector<LevelProblem> problems = check(good_, /*imagesExist=*/false, /*templatesExist=*/false);
  std::string all = describe(problems);
  EXPECT_NE(all.find("names the image 'tiles/tileset.png', which does not exist"), std::string::npos) << all;
  EXPECT_NE(all.find("object 20 class 'Spring' has no template 'vantrel/Spring'"), std::string::npos) << all;
}

TEST_F(LevelCheckerTest, UnreadableMapIsOneProblemNotACrash) {
  LevelChecker checker(rules_);
  // A reader that fails for any file, so the second map, though sound itself, cannot get its
  // tileset.
  auto none = [](const std::string&, std::string&) { return false; };
  std::vector<LevelProblem> problems = checker.checkText("X.tmj", "{\"type\": \"map\", ", none, nullptr);
  // Asserted, not expected, because the next line indexes the first problem.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].text(), "X.tmj: not a Tiled map in JSON form");
  problems = checker.checkText("X.tmj", good_.dump(), none, nullptr);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].message.find("cannot be read"), std::string::npos);
}

// Maps made to hurt the reader are one problem each, named as the reader
// names it; before, they aborted the checker or overflowed its stack.
TEST_F(LevelCheckerTest, HostileMapsAreOneProblemNotACrash) {
  struct Case {
    const char* what;
    // Gives text and not a changed map, so that a case can also edit what dump() wrote.
    std::function<std::string(json&)> make;  // the map's text
    const char* message;
  };
  const Case cases[] = {
      {"a layer of 0 x 2000000000 tiles",
       [](json& m) {
         // Zero columns times any height is zero tiles, which agrees with the empty data. A check
         // of the tile count alone would accept this layer, so the height needs its own limit.
         m["layers"][0]["width"] = 0;
         m["layers"][0]["height"] = 2000000000;
         m["layers"][0]["data"] = json::array();
         return m.dump();
       },
       "layer 'Ground': 'height' must be a whole number from 0 to 4096"},
      {"an object at x 1e300",
       [](json& m) {
         object(m, 20)["x"] = 1e300;
         return m.dump();
       },
       "layer 'Objects' object 20: 'x' must be a number from -16777216 to 16777216"},
      {"a map 7e70 tiles wide",
       [](json& m) {
         m["width"] = 7e70;
         return m.dump();
       },
       "'width' must be a whole number from 1 to 4096"},
      {"tiles 2^31 pixels wide (width x tile width overflowed)",
       [](json& m) {
         // The largest 32-bit int. Times the map's 20 columns it no longer fits, so it has to be
         // refused before it is multiplied.
         m["tilewidth"] = 2147483647;
         return m.dump();
       },
       "'tilewidth' must be a whole number from 1 to 4096"},
      {"a property value nested a million deep",
       [](json& m) {
         // A marker to be swapped for the nested value in the finished text, which avoids building
         // and dumping a JSON value a million levels deep.
         object(m, 20)["properties"][0]["value"] = "DEEP";
         std::string text = m.dump();
         const size_t at = text.find("\"DEEP\"");
         // Six characters are the word and its two quotes. The brackets balance, so the text is
         // well formed and its depth is the one thing wrong with it.
         return text.replace(at, 6, std::string(1000000, '[') + std::string(1000000, ']'));
       },
       "layer 'Objects' object 20 property 'Spring.power': the value is nested more than 64 deep"},
  };
  for (const Case& c : cases) {
    json map = good_;
    std::vector<LevelProblem> problems = checkText(c.make(map));
    // Exactly one problem, compared as a whole text: the map is refused at the reader, with no
    // later checks adding to the list.
    ASSERT_EQ(problems.size(), 1u) << c.what << ":" << describe(problems);
    EXPECT_EQ(problems[0].text(), std::string("Good.tmj: ") + c.message) << c.what;
  }
}

// The largest map the reader takes is checked like any other, in memory of
// its size: its tile layer no longer covers it, and the rest still holds.
TEST_F(LevelCheckerTest, TheLargestMapIsCheckedWithoutOverflow) {
  json map = good_;
  map["width"] = 4096;
  map["height"] = 4096;
  map["tilewidth"] = 4096;
  map["tileheight"] = 4096;
  // This is also the largest coordinate the reader takes, and a point right on the edge counts as
  // inside, as the last check below wants.
  object(map, 20)["x"] = 16777216;  // the right edge: 4096 tiles of 4096 pixels
  std::vector<LevelProblem> problems = check(map);
  std::string all = describe(problems);
  // The layer still has its 20 x 10 tiles while the map now claims 4096 x 4096.
  EXPECT_NE(all.find("a tile layer must cover the map exactly"), std::string::npos) << all;
  EXPECT_NE(all.find("tiles must be 100 x 100 pixels"), std::string::npos) << all;
  EXPECT_EQ(all.find("object 20 lies outside"), std::string::npos) << all;
}

TEST_F(LevelCheckerTest, ProblemTextNamesFileLayerAndObject) {
  EXPECT_EQ((LevelProblem{"Level3.tmj", "Enemies", 12, "is sealed in ground"}.text()),
            "Level3.tmj: layer 'Enemies' object 12 is sealed in ground");
  // Without a layer and with object 0, both parts are left out and the message follows the file
  // name directly.
  EXPECT_EQ((LevelProblem{"Level3.tmj", "", 0, "needs exactly one EndPoint, has 2"}.text()),
            "Level3.tmj: needs exactly one EndPoint, has 2");
}

}  // namespace
