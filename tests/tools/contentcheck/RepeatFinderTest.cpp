// The repeat finder, and the game's own content kept free of copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tools/contentcheck/RepeatFinder.hpp"

using contentcheck::RepeatFinder;
using contentcheck::RepeatGroup;
using nlohmann::json;

namespace {

// A UI object with `stars` children: at four it is past the 50-line floor,
// at one it is well below it.
json widget(const std::string& name, int x, int stars, const std::string& sprite = "hud/star", int starSize = 50) {
  json children = json::array();
  // Sibling stars differ in just two values, name and x, but take only about 20 lines each, so the
  // size floor keeps them from being a finding of their own.
  for (int i = 0; i < stars; ++i)
    children.push_back({{"name", "Star" + std::to_string(i)},
                        {"rect", {{"anchoredPosition", {i * 10, 0}}, {"sizeDelta", {starSize, starSize + 2}}}},
                        {"components", {{{"type", "Image"}, {"sprite", sprite}, {"raycastTarget", false}}}}});
  // Counted value by value, this object has 7 values of its own and 8 for each star, so a widget
  // with four stars holds 39.
  return {{"name", name},
          {"rect", {{"anchoredPosition", {x, 10}}, {"sizeDelta", {280, 200}}}},
          {"components", {{{"type", "Image"}, {"sprite", "select/level"}}}},
          {"children", children}};
}

// The lists are spelled json::array(...): a braced list of one json value is
// that value with clang and an array of it with gcc.
json scene(const std::string& name, json objects) { return {{"name", name}, {"objects", std::move(objects)}}; }
json canvas(json children) { return {{"name", "Canvas"}, {"children", std::move(children)}}; }

// The path joins object names with slashes from the root object down, without the scene's own
// name; a piece that is a whole file has an empty path, so nothing follows its colon.
std::vector<std::string> names(const RepeatGroup& g) {
  std::vector<std::string> out;
  for (const auto& p : g.pieces) out.push_back(p.file + ":" + p.path);
  return out;
}

}  // namespace

TEST(RepeatFinderTest, SizesAndDifferencesAreCountedValueByValue) {
  struct Case {
    const char* a;
    const char* b;
    int linesOfA, valuesOfA, differing;
  };
  // An empty object or array counts as one value. In the fifth row a changes (1), b is gone with
  // its two values and c is new with two, which makes 5. In the seventh, a list of two against a
  // single number counts as 2.
  const Case cases[] = {
      {"7", "7", 1, 1, 0},
      {"\"7\"", "7", 1, 1, 1},
      {"{}", "[]", 1, 1, 1},
      {R"({"a": 1, "b": [1, 2]})", R"({"a": 1, "b": [1, 3]})", 7, 3, 1},
      {R"({"a": 1, "b": [1, 2]})", R"({"a": 2, "c": [1, 2]})", 7, 3, 5},
      {R"([1, 2, 3])", R"([1])", 5, 3, 2},
      {R"({"a": [1, 2]})", R"({"a": 5})", 6, 2, 2},
      {R"({"a": {"b": {}}})", R"({"a": {"b": {"c": 1}}})", 5, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    json a = json::parse(c.a), b = json::parse(c.b);
    EXPECT_EQ(contentcheck::lineCount(a), c.linesOfA);
    const std::string written = a.dump(1);
    // The dump ends without a newline, so it has one line more than it has newlines.
    EXPECT_EQ(contentcheck::lineCount(a), std::count(written.begin(), written.end(), '\n') + 1)
        << "as many lines as the value written one value to a line";
    EXPECT_EQ(contentcheck::valueCount(a), c.valuesOfA);
    EXPECT_EQ(contentcheck::differingValues(a, b), c.differing);
    EXPECT_EQ(contentcheck::differingValues(b, a), c.differing);
  }
}

TEST(RepeatFinderTest, CopiesPastTheSizeWithFewValuesChangedAreFound) {
  // Guards for the cases here and below: a widget takes about 20 lines plus about 20 for each
  // star, so four stars come near 100 and one star near 40.
  ASSERT_GT(contentcheck::lineCount(widget("A", 0, 4)), 50);
  ASSERT_LT(contentcheck::lineCount(widget("A", 0, 1)), 50);
  struct Case {
    const char* what;
    json copy;  // beside widget("Level1", 0, 4) on one canvas
    size_t groups;
  };
  // Against Level1, the first copy differs in 2 values (name and x), the one with a fifth star in
  // 10 and the one with new pictures in 6. The fourth changes four sprites and eight sizes as well
  // as name and x, 14 in all, which is too many to be a copy.
  const Case cases[] = {
      {"a copy with its name and place changed", widget("Level2", 300, 4), 1},
      {"a copy with a star more", widget("Level2", 300, 5), 1},
      {"a copy with its pictures changed", widget("Hearts", 300, 4, "hud/heart"), 1},
      {"the same shape with every picture and size changed", widget("Other", 300, 4, "hud/heart", 30), 0},
      {"something else altogether", {{"name", "Note"}, {"components", {{{"type", "Text"}, {"text", "hi"}}}}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RepeatFinder finder;
    finder.add("scenes/Pages.json", scene("Pages", json::array({canvas({widget("Level1", 0, 4), c.copy})})));
    std::vector<RepeatGroup> groups = finder.groups();
    ASSERT_EQ(groups.size(), c.groups);
    if (c.groups == 0) continue;
    // Pieces come in the order they stand in the file, not by name: Level1 is first even beside
    // Hearts.
    EXPECT_EQ(names(groups[0]), (std::vector<std::string>{"scenes/Pages.json:Canvas/Level1",
                                                          "scenes/Pages.json:Canvas/" + c.copy["name"].get<std::string>()}));
    EXPECT_GT(groups[0].mostDiffering, 0);
  }
}

TEST(RepeatFinderTest, SmallRepeatsAndWholeLookalikeFilesAreLeftAlone) {
  RepeatFinder finder;
  finder.add("scenes/Hud.json",
             scene("Hud", json::array({canvas({widget("A", 0, 1), widget("B", 10, 1), widget("C", 20, 1)})})));
  // These two are past the floor and differ only in name and x, but each is a whole file. A whole
  // file is reported when its match lies inside another file, as the inlined template below shows.
  finder.add("vantrel/Enemy1.json", widget("Enemy1", 0, 4));
  finder.add("vantrel/Enemy2.json", widget("Enemy2", 5, 4));
  EXPECT_TRUE(finder.groups().empty());
}

TEST(RepeatFinderTest, ACopiedPanelIsOneFindingAndTheCopiesInsideItAnother) {
  // Two panels alike, each holding two alike widgets: the panels are one
  // group; the widgets are one group of four, not a group per panel.
  auto panel = [](const std::string& name, int y) {
    return json{{"name", name},
                {"rect", {{"anchoredPosition", {0, y}}}},
                {"children", {widget("Left", -100, 4), widget("Right", 100, 4)}}};
  };
  // Failed and Paused differ in name and y, Left and Right in name and x, so both levels are close
  // enough to be grouped.
  RepeatFinder finder;
  finder.add("scenes/Stage.json", scene("Stage", json::array({canvas({panel("Failed", 0), panel("Paused", 10)})})));
  std::vector<RepeatGroup> groups = finder.groups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(names(groups[0]),
            (std::vector<std::string>{"scenes/Stage.json:Canvas/Failed", "scenes/Stage.json:Canvas/Paused"}));
  EXPECT_EQ(groups[1].pieces.size(), 4u);
}

TEST(RepeatFinderTest, ASceneThatInlinesATemplateIsFoundAcrossFiles) {
  RepeatFinder finder;
  finder.add("RobotGameUI/Icon.json", widget("Icon", 0, 4));
  finder.add("scenes/Pages.json", scene("Pages", json::array({canvas(json::array({widget("Level1", 40, 4)}))})));
  std::vector<RepeatGroup> groups = finder.groups();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(names(groups[0]), (std::vector<std::string>{"RobotGameUI/Icon.json:", "scenes/Pages.json:Canvas/Level1"}));
  // Checked only up to the opening bracket, so the details after each piece can change freely.
  std::string line = contentcheck::describe(groups[0]);
  EXPECT_NE(line.find("RobotGameUI/Icon.json ("), std::string::npos) << line;
  EXPECT_NE(line.find("scenes/Pages.json:Canvas/Level1 ("), std::string::npos) << line;
}

TEST(RepeatFinderTest, TheGamesContentUsesTemplatesInsteadOfCopies) {
  contentcheck::FolderReport report = contentcheck::checkFolder(GRENDIVAR_CONTENT_DIR);
  // Without a minimum, a wrong or empty folder would pass with no groups found.
  EXPECT_GT(report.files, 50);
  for (const std::string& p : report.problems) ADD_FAILURE() << p;
  for (const RepeatGroup& g : report.groups) ADD_FAILURE() << contentcheck::describe(g);
}
