/*
 * Exercises the preference store against real files: values are set, the in-memory state is
 * dropped with reset(), and the values are read back from prefs.json in the data folder. Other
 * tests plant damaged files, block the folder or switch to another one, then look at the returned
 * values, the log and the files left on disk. The atomic file functions are also tested directly,
 * including the browser hook that is told about finished writes.
 */
#include <algorithm>
#include <filesystem>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "tests/engine/platform/PlatformTest.hpp"

namespace {

using engine::PlayerPrefs;
namespace fs = std::filesystem;

using testing_support::readFile;
using testing_support::writeFile;

class PlayerPrefsTest : public testing_support::PlatformTest {
 protected:
  // Must name the same folder that PlatformTest::configureWorld hands to the application.
  std::string dataDir() const { return temp() + "/data"; }
  // Directory order is unspecified, so the names are sorted before tests compare them. The folder
  // must exist, or the iterator throws.
  std::vector<std::string> filesInData() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dataDir())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
  PlayerPrefs::setString("LanguageID", "2");
  PlayerPrefs::setString("SetBirthdayYYMMDD-1", "9/26/2023");
  PlayerPrefs::setInt("BirthdayY-1", 1990);
  PlayerPrefs::setInt("BirthdayM-1", -7);
  PlayerPrefs::setString("名字", "机器人 ✓");
  // No test calls save() before this kind of reset, so the values can come back only if each set
  // has already written the file.
  PlayerPrefs::reset();  // what a new process sees

  EXPECT_EQ(PlayerPrefs::getString("LanguageID"), "2");
  EXPECT_EQ(PlayerPrefs::getString("SetBirthdayYYMMDD-1"), "9/26/2023");
  EXPECT_EQ(PlayerPrefs::getInt("BirthdayY-1"), 1990);
  EXPECT_EQ(PlayerPrefs::getInt("BirthdayM-1"), -7);
  EXPECT_EQ(PlayerPrefs::getString("名字"), "机器人 ✓");
  // An exact list rather than a search for prefs.json, so any leftover file fails the test.
  EXPECT_EQ(filesInData(), std::vector<std::string>{"prefs.json"});  // no temporary file left behind
}

TEST_F(PlayerPrefsTest, MissingKeysAndOtherKindsReadAsTheFallback) {
  EXPECT_EQ(PlayerPrefs::getString("LanguageID"), "");
  EXPECT_EQ(PlayerPrefs::getInt("BirthdayD-1"), 0);
  EXPECT_EQ(PlayerPrefs::getInt("BirthdayD-1", 5), 5);
  EXPECT_FALSE(PlayerPrefs::hasKey("LanguageID"));
  EXPECT_FALSE(fs::exists(dataDir() + "/prefs.json"));  // reading writes nothing

  PlayerPrefs::setString("a", "12");
  PlayerPrefs::setInt("b", 12);
  // Kinds are not converted: the text "12" is not parsed into 12, nor is the number 12 turned into
  // text. Each reads as the fallback of the kind asked for.
  EXPECT_EQ(PlayerPrefs::getInt("a"), 0);
  EXPECT_EQ(PlayerPrefs::getString("b"), "");
  PlayerPrefs::setInt("a", 3);  // a key changes kind when set as the other kind
  EXPECT_EQ(PlayerPrefs::getInt("a"), 3);
  EXPECT_EQ(PlayerPrefs::getString("a"), "");
}

TEST_F(PlayerPrefsTest, DeletingKeysIsWrittenToo) {
  PlayerPrefs::setString("LanguageID", "1");
  PlayerPrefs::setInt("BirthdayY-1", 2001);
  PlayerPrefs::deleteKey("LanguageID");
  // The reset directly after the deletion shows that the removal reached the disk, while the
  // neighbouring key kept its value.
  PlayerPrefs::reset();
  EXPECT_FALSE(PlayerPrefs::hasKey("LanguageID"));
  EXPECT_EQ(PlayerPrefs::getInt("BirthdayY-1"), 2001);
  PlayerPrefs::deleteAll();
  PlayerPrefs::reset();
  EXPECT_FALSE(PlayerPrefs::hasKey("BirthdayY-1"));
}

TEST_F(PlayerPrefsTest, ACorruptFileIsMovedAsideAndReadsEmpty) {
  const char* corrupt[] = {
      "{\"LanguageID\": \"1\", ",                 // cut off mid-write
      "[\"LanguageID\", \"1\"]",                   // not an object
      "{\"LanguageID\": {\"nested\": 1}}",         // a value that is no preference
      "{\"BirthdayY-1\": 99999999999}",            // does not fit an int
      "{\"BirthdayY-1\": 1.5}",
      "\xff\xfe garbage",
  };
  for (const char* text : corrupt) {
    // Each case starts with an empty folder, so the check for exactly one file below counts only
    // what this case produced. writeFile creates the folder again.
    fs::remove_all(dataDir());
    writeFile(dataDir() + "/prefs.json", text);
    PlayerPrefs::reset();
    // The counts below are per case, so messages from earlier cases have to go.
    log().lines.clear();

    EXPECT_EQ(PlayerPrefs::getString("LanguageID"), "") << text;
    EXPECT_EQ(PlayerPrefs::getInt("BirthdayY-1"), 0) << text;
    // Two reads but one message: the first read moves the file aside and the second finds the
    // store already loaded and empty.
    EXPECT_EQ(log().count("is not a preference file; moved it to"), 1) << text;

    std::vector<std::string> files = filesInData();
    ASSERT_EQ(files.size(), 1u) << text;
    // Only the start of the name is fixed; whatever follows the prefix is left open.
    EXPECT_EQ(files[0].rfind("prefs.json.corrupt-", 0), 0u) << files[0];
    EXPECT_EQ(readFile(dataDir() + "/" + files[0]), text);  // the player's bytes are kept

    PlayerPrefs::setString("LanguageID", "0");  // and the store works again
    PlayerPrefs::reset();
    EXPECT_EQ(PlayerPrefs::getString("LanguageID"), "0") << text;
  }
}

TEST_F(PlayerPrefsTest, ASecondCorruptFileDoesNotOverwriteTheFirst) {
  writeFile(dataDir() + "/prefs.json", "broken one");
  // The value is unimportant. The read makes the store load the file and move it aside, and the
  // reset then makes it look at the disk again.
  PlayerPrefs::getString("x");
  PlayerPrefs::reset();
  writeFile(dataDir() + "/prefs.json", "broken two");
  PlayerPrefs::getString("x");
  std::vector<std::string> files = filesInData();
  ASSERT_EQ(files.size(), 2u);
  // The names do not tell which file came first, so the contents are sorted and compared as a set.
  // Both texts must be there.
  std::vector<std::string> contents{readFile(dataDir() + "/" + files[0]), readFile(dataDir() + "/" + files[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"broken one", "broken two"}));
}

TEST_F(PlayerPrefsTest, AFailedWriteKeepsTheValueForThisRunAndLogsOnce) {
  // A path cannot continue below a regular file, so creating the data folder fails, whatever the
  // permissions.
  writeFile(temp() + "/blocker", "a file where the data folder should be");
  engine::Application::setPersistentDataPath(temp() + "/blocker/data");
  PlayerPrefs::setString("LanguageID", "1");
  // The second set fails just like the first, but the message stays at one. The newer value is
  // still held in memory.
  PlayerPrefs::setString("LanguageID", "2");
  EXPECT_EQ(PlayerPrefs::getString("LanguageID"), "2");
  EXPECT_EQ(log().count("PlayerPrefs: cannot save the preferences"), 1);
  EXPECT_FALSE(PlayerPrefs::save());
  EXPECT_EQ(log().count("cannot create the data folder"), 1);
}

TEST_F(PlayerPrefsTest, ChangingTheDataFolderReadsThatFolder) {
  PlayerPrefs::setString("LanguageID", "1");
  engine::Application::setPersistentDataPath(temp() + "/other");
  // No reset() is needed here: changing the path is enough to drop the values of the old folder,
  // and changing it back reads them from disk again.
  EXPECT_EQ(PlayerPrefs::getString("LanguageID"), "");
  engine::Application::setPersistentDataPath(temp() + "/data");
  EXPECT_EQ(PlayerPrefs::getString("LanguageID"), "1");
}

TEST_F(PlayerPrefsTest, AtomicWriteReplacesWholeFilesOnly) {
  std::string path = temp() + "/save.bin";
  // One mebibyte followed by five bytes: if the old file were overwritten in place without
  // truncation, a long tail of x would remain after "short".
  std::string big(1 << 20, 'x');
  ASSERT_TRUE(engine::writeFileAtomically(path, big));
  ASSERT_TRUE(engine::writeFileAtomically(path, "short"));
  EXPECT_EQ(readFile(path), "short");
  std::string error;
  // The parent folder is not created for the caller, so the write fails and the reason arrives
  // through the optional error pointer.
  EXPECT_FALSE(engine::writeFileAtomically(temp() + "/missing/folder/file", "x", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

// In a browser the page keeps the data folder only when the game says a
// write has ended: every finished write and every file moved aside says so
// once, a failed write never (its old file is untouched).
TEST_F(PlayerPrefsTest, EachFinishedWriteAsksThePageToKeepTheFolder) {
#if defined(__EMSCRIPTEN__)
  // Installs a hook that only counts its calls, so the counts 1, 2, 2 and 3 below follow the two
  // writes, the failed write and the move.
  EM_ASM({ Module['grendivarPersistCalls'] = 0; Module['grendivarPersist'] = function() { Module['grendivarPersistCalls']++; }; });
  auto calls = [] { return EM_ASM_INT({ return Module['grendivarPersistCalls']; }); };
  std::string path = temp() + "/save.bin";
  ASSERT_TRUE(engine::writeFileAtomically(path, "one"));
  EXPECT_EQ(calls(), 1);
  ASSERT_TRUE(engine::writeFileAtomically(path, "two"));
  EXPECT_EQ(calls(), 2);
  EXPECT_FALSE(engine::writeFileAtomically(temp() + "/missing/folder/file", "x"));
  EXPECT_EQ(calls(), 2) << "a failed write changed nothing worth keeping";
  // A non-empty result means the file was moved, which alters the folder and so is reported like a
  // write.
  EXPECT_FALSE(engine::moveAside(path, ".corrupt").empty());
  EXPECT_EQ(calls(), 3);
  EM_ASM({ delete Module['grendivarPersist']; });
  ASSERT_TRUE(engine::writeFileAtomically(path, "three")) << "a page without the hook writes all the same";
#else
  GTEST_SKIP() << "only a browser build keeps its data folder in the page's store";
#endif
}

}  // namespace
