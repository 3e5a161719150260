// Taped runs as the board and the road use them: recordings of the whole
// game (level -1), and a data folder named on the command line that the run
// keeps, so its save can be read afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/InputReplay.hpp"
#include "app/LevelRun.hpp"
#include "app/Options.hpp"
#include "tests/game/robotgame/src/assemble/BoardTest.hpp"

namespace {

// Puts a short tape through the replay reader and then through the run that would play it,
// checking which headers are accepted and which data folder the options end up with. The first
// test hands the text straight to Replay::read. The second needs a file, because the options name
// a tape by its path. LevelRun::fromOptions writes the tape's seed and the chosen folder back into
// the options it was given, so the checks read them from there after the call.
const char* kRoad =
    "grendivar-replay 1\nlevel -1\nseed 7\nscreen 1280 640\nmouse-as-touch 0\n3 m 760 264 b+0\n4 b-0\nend 5\n";

TEST(ReplayRunTest, AWholeGameRecordingSaysLevelMinusOne) {
  app::Replay r;
  std::string error;
  ASSERT_TRUE(app::Replay::read(kRoad, r, error)) << error;
  EXPECT_EQ(r.header.level, -1);
  EXPECT_EQ(r.length, 5);
  // Level -2 lies below the whole-game value, and the second tape has no level line; both are
  // refused, so a missing level is not filled in with a default.
  for (const char* bad : {"grendivar-replay 1\nlevel -2\nend 1\n", "grendivar-replay 1\nseed 3\nend 1\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(app::Replay::read(bad, r, error));
  }
}

class DataFolderTest : public board_test::BoardTest {
 protected:
  std::string write(const char* text) {
    std::string path = (dataDir() / "tape.replay").string();
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(text, f);
    std::fclose(f);
    return path;
  }
};

TEST_F(DataFolderTest, ANamedFolderIsKeptAndAScratchOneStandsInOtherwise) {
  std::string tape = write(kRoad);
  struct Case {
    std::string dataDir;
    int level;
    bool ok;
  } cases[] = {{"", -1, true}, {"/somewhere/mine", -1, true}, {"", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.dataDir << "' level " << c.level);
    app::Options o;
    o.replay = tape;
    o.dataDir = c.dataDir;
    o.level = c.level;
    app::ScratchFolder scratch;
    std::string error;
    auto run = app::LevelRun::fromOptions(o, scratch, error);
    EXPECT_EQ(static_cast<bool>(run), c.ok) << error;
    if (!run) {
      EXPECT_NE(error.find("records level -1"), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(o.seed, 7u);
    if (c.dataDir.empty()) {
      EXPECT_EQ(o.dataDir, scratch.path());
      EXPECT_TRUE(std::filesystem::is_directory(o.dataDir));
    } else {
      EXPECT_EQ(o.dataDir, c.dataDir);
      EXPECT_TRUE(scratch.path().empty());
    }
  }
}

}  // namespace
