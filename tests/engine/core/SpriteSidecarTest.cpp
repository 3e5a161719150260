// A sprite's sidecar ("<path>.sprite.json": pivot, pixels per unit, border):
// content anyone can edit, so a member that is not what it should be keeps
// its default with a warning, and the sprite still loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Asset.hpp"
#include "engine/core/Resources.hpp"
#include "tests/support/EngineTest.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Sprite;

// These tests load sprites whose sidecar holds good or bad members and check the values the sprite
// ends up with, together with the warning in the log. The first uses a file kept in the test data.
// The second writes one sidecar after another beside the same picture in a scratch directory and
// loads the sprite anew for each.
class SpriteSidecarTest : public testing_support::EngineTest {};

TEST_F(SpriteSidecarTest, ABorderPastAFloatKeepsTheDefault) {
  // Found by fuzzing: 561e300 read as an infinite border.
  const Sprite* s = Sprite::load("ui/fuzz_border");
  ASSERT_NE(s, nullptr);
  // The inner parentheses are needed: the preprocessor would take the commas inside the braces as
  // separating macro arguments.
  EXPECT_TRUE((s->border() == engine::Vector4{0, 0, 0, 0}));
  EXPECT_TRUE(
      log().contains("fuzz_border.sprite.json: \"border\" must be four numbers, none below 0; the default is used"));
}

TEST_F(SpriteSidecarTest, MembersThatAreNotWhatTheyShouldBeKeepTheirDefaults) {
  struct Case {
    const char* sidecar;
    engine::Vector2 pivot;
    float ppu;
    engine::Vector4 border;
    const char* warned;  // "" for none
  };
  // The first row is valid throughout and must give no warning. In the others the one bad member
  // falls back to its default: pivot (0.5, 0.5), 100 pixels per unit or no border. 1e39 is a valid
  // JSON number but above the largest float, about 3.4e38, and the string "100" is not converted.
  const Case cases[] = {
      {R"({"pivot": [0, 1], "pixelsPerUnit": 50, "border": [1, 2, 3, 4]})", {0, 1}, 50, {1, 2, 3, 4}, ""},
      {R"({"pivot": ["a", 1]})", {0.5f, 0.5f}, 100, {0, 0, 0, 0}, "\"pivot\" must be two numbers"},
      {R"({"pivot": [0.5]})", {0.5f, 0.5f}, 100, {0, 0, 0, 0}, "\"pivot\" must be two numbers"},
      {R"({"pivot": [1e39, 0]})", {0.5f, 0.5f}, 100, {0, 0, 0, 0}, "\"pivot\" must be two numbers"},
      {R"({"pixelsPerUnit": 0})", {0.5f, 0.5f}, 100, {0, 0, 0, 0}, "\"pixelsPerUnit\" must be a number above 0"},
      {R"({"pixelsPerUnit": -10})", {0.5f, 0.5f}, 100, {0, 0, 0, 0}, "\"pixelsPerUnit\" must be a number above 0"},
      {R"({"pixelsPerUnit": "100"})", {0.5f, 0.5f}, 100, {0, 0, 0, 0}, "\"pixelsPerUnit\" must be a number above 0"},
      {R"({"border": [1, 2, 3, -4]})", {0.5f, 0.5f}, 100, {0, 0, 0, 0}, "\"border\" must be four numbers"},
      {R"({"border": [1, 2, 3, null]})", {0.5f, 0.5f}, 100, {0, 0, 0, 0}, "\"border\" must be four numbers"},
  };
  const fs::path root = testing_support::scratchPath("grendivar-sidecar");
  fs::create_directories(root / "ui");
  // The picture is the same for every case, so it is copied once; overwriting lets the copy
  // succeed if an earlier run left the file behind.
  fs::copy_file(fs::path(GRENDIVAR_TEST_DATA_DIR) / "ui/panel.png", root / "ui/s.png",
                fs::copy_options::overwrite_existing);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sidecar);
    // Every case loads the same path, so each begins with a new world and an empty log before its
    // own sidecar is written.
    freshWorld();
    log().lines.clear();
    engine::Resources::setRoots({root.string()});
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // sprite is loaded.
    std::ofstream(root / "ui/s.sprite.json") << c.sidecar;
    const Sprite* s = Sprite::load("ui/s");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pivot(), c.pivot);
    EXPECT_EQ(s->pixelsPerUnit(), c.ppu);
    EXPECT_TRUE(s->border() == c.border);
    // An empty text means that no warning is expected, so the phrase the warnings share must then
    // be absent.
    if (*c.warned)
      EXPECT_TRUE(log().contains(c.warned));
    else
      EXPECT_EQ(log().count("the default is used"), 0);
  }
  fs::remove_all(root);
}

}  // namespace
