// savetool against the files a .NET writer made, broken files and bad JSON.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include "tests/game/vantrel/core/SpineTest.hpp"
#include "tools/savetool/SaveTool.hpp"

namespace {

namespace fs = std::filesystem;

// Reads the raw bytes, so comparisons also catch a difference in a single byte. A path that cannot
// be opened gives an empty vector, not an error.
std::vector<uint8_t> readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path fixture(const std::string& name) { return fs::path(GRENDIVAR_FIXTURES_DIR) / "nrbf" / name; }

struct ToolRun {
  int code;
  std::string out, err;
};

// Calls the tool in process: args starts with the command, without a program name, and input takes
// the place of standard input.
ToolRun run(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  int code = runSaveTool(args, in, out, err);
  return {code, out.str(), err.str()};
}

class SaveToolTest : public spine_test::SpineTest {};

TEST_F(SaveToolTest, ShowPrintsTheRecord) {
  ToolRun r = run({"show", fixture("short10.save").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  nlohmann::json j = nlohmann::json::parse(r.out);
  // Both sides are parsed before comparing, so the order of keys and the spacing of the output do
  // not matter.
  EXPECT_EQ(j, nlohmann::json::parse(R"({"gold": 321, "levelUnlock": 10,
      "listScoreLevel": [1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 9999],
      "listStartLevel": [3, 3, 2, 2, 1, 1, 3, 2, 1, 3]})"));
}

TEST_F(SaveToolTest, ShowExplainsABrokenFile) {
  std::vector<uint8_t> bytes = readBytes(fixture("fresh.save"));
  // The fixture must be longer than 600 bytes: resize would pad a shorter one with zeros, and the
  // file would no longer be cut off.
  bytes.resize(600);
  fs::path broken = dataDir() / "broken.save";
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // tool opens the file.
  std::ofstream(broken, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 600);
  ToolRun r = run({"show", broken.string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.out.empty());
  EXPECT_NE(r.err.find("not a readable save: file ends inside"), std::string::npos) << r.err;

  ToolRun missing = run({"show", (dataDir() / "none.save").string()});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("cannot open"), std::string::npos) << missing.err;

  // A FIFO never gets a writer here: opening it must not wait for one.
  const fs::path fifo = dataDir() / "fifo.save";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  ToolRun pipe = run({"show", fifo.string()});
  EXPECT_EQ(pipe.code, 1);
  EXPECT_NE(pipe.err.find("is not a regular file"), std::string::npos) << pipe.err;
}

TEST_F(SaveToolTest, WriteMakesTheSameFileADotNetWriterMakes) {
  ToolRun shown = run({"show", fixture("progress.save").string()});
  ASSERT_EQ(shown.code, 0);
  fs::path out = dataDir() / "copy.save";
  // What show printed goes in unchanged, so this also holds show's output to being valid input for
  // write.
  ToolRun written = run({"write", out.string()}, shown.out);
  ASSERT_EQ(written.code, 0) << written.err;
  EXPECT_EQ(readBytes(out), readBytes(fixture("progress.save")));
}

TEST_F(SaveToolTest, WriteRefusesBadInputAndLeavesTheFile) {
  // Each input breaks one rule: not JSON, not an object, a list left out, a fraction, 4294967296
  // (2^32, one more than 32 bits can hold), a string among the scores, and an unknown key.
  const char* bad[] = {
      "not json",
      "[1, 2]",
      R"({"gold": 1, "levelUnlock": 0, "listScoreLevel": []})",
      R"({"gold": 1.5, "levelUnlock": 0, "listScoreLevel": [], "listStartLevel": []})",
      R"({"gold": 4294967296, "levelUnlock": 0, "listScoreLevel": [], "listStartLevel": []})",
      R"({"gold": 1, "levelUnlock": 0, "listScoreLevel": ["9"], "listStartLevel": []})",
      R"({"gold": 1, "levelUnlock": 0, "listScoreLevel": [], "listStartLevel": [], "silver": 2})",
  };
  fs::path out = dataDir() / "keep.save";
  // The target has to exist beforehand, since only then can the loop see whether a refused write
  // emptied or changed it.
  fs::copy_file(fixture("fresh.save"), out);
  for (const char* input : bad) {
    ToolRun r = run({"write", out.string()}, input);
    EXPECT_EQ(r.code, 1) << input;
    EXPECT_FALSE(r.err.empty()) << input;
    EXPECT_EQ(readBytes(out), readBytes(fixture("fresh.save"))) << input;
  }
  // A wrong command line exits with 2, which keeps it apart from the 1 for a file or input that
  // was refused.
  EXPECT_EQ(run({"write"}).code, 2);
  EXPECT_EQ(run({"inspect", "x"}).code, 2);
}

TEST_F(SaveToolTest, ANullListIsWrittenAsAnEmptyOne) {
  fs::path out = dataDir() / "null.save";
  // Null is accepted for a list, while a list left out altogether is refused in the test above.
  ASSERT_EQ(run({"write", out.string()}, R"({"gold": 2, "levelUnlock": 1, "listScoreLevel": null, "listStartLevel": [5]})").code, 0);
  ToolRun r = run({"show", out.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["listScoreLevel"], nlohmann::json::array());
  EXPECT_EQ(j["listStartLevel"], nlohmann::json::array({5}));
}

}  // namespace
