// The save store: first start, older files, best scores and stars, corrupt
// files, files that cannot be read or moved aside, a FIFO in the save's
// place, debug games, write failures and the title afterwards, leftovers of
// killed saves, and the file replaced whole.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/robotgame/src/GameDataRobotGame.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/data/GameDataBase.hpp"
#include "game/vantrel/core/data/NrbfReader.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "tests/game/vantrel/core/SpineTest.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> fixture(const std::string& name) {
  return readBytes(fs::path(GRENDIVAR_FIXTURES_DIR) / "nrbf" / name);
}

std::vector<fs::path> filesIn(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
  std::sort(out.begin(), out.end());
  return out;
}

class SaveStoreTest : public spine_test::SpineTest {
 protected:
  GameDebug* addDebugSwitches(bool isDebug) {
    engine::GameObject* go = world().createGameObject("GameDebug");
    auto* d = go->addComponent<GameDebug>();
    d->isDebug = isDebug;
    return d;
  }
};

TEST_F(SaveStoreTest, FirstStartWritesFreshProgressAtOnce) {
  GameData::LoadData();
  GameData::waitForSave();
  ASSERT_TRUE(GameData::data);
  EXPECT_EQ(GameData::data->levelUnlock, 0);
  EXPECT_EQ(GameData::data->listScoreLevel, std::vector<int>(14, 0));
  EXPECT_EQ(GameData::data->listStartLevel, std::vector<int>(14, 0));
  EXPECT_TRUE(log().contains("GameData.LoadData() 没有游戏进度!"));
  EXPECT_TRUE(log().contains("GameDataBase.SaveData() 成功存储"));
  // The very file a .NET writer makes of a fresh record, and nothing else.
  EXPECT_EQ(readBytes(savePath()), fixture("fresh.save"));
  EXPECT_EQ(filesIn(dataDir()), std::vector<fs::path>{"Grendivar-v2.save"});
  EXPECT_EQ(GameDataBase::path, savePath().string());
}

TEST_F(SaveStoreTest, AShortFileIsPaddedAndKeepsItsValues) {
  writeBytes(savePath(), fixture("short10.save"));
  GameData::LoadData();
  ASSERT_TRUE(GameData::data);
  EXPECT_TRUE(log().contains("GameData.LoadData() 进度加载完成"));
  EXPECT_EQ(GameData::data->gold, 321);
  EXPECT_EQ(GameData::data->levelUnlock, 10);
  EXPECT_EQ(GameData::data->listScoreLevel,
            (std::vector<int>{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 9999, 0, 0, 0, 0}));
  EXPECT_EQ(GameData::data->listStartLevel, (std::vector<int>{3, 3, 2, 2, 1, 1, 3, 2, 1, 3, 0, 0, 0, 0}));
  EXPECT_EQ(GameData::data->GetTotalScore(), 54999);
  // Loading never writes; the old file stays as it was until the next save.
  EXPECT_EQ(readBytes(savePath()), fixture("short10.save"));
}

TEST_F(SaveStoreTest, LongerListsAreNotShortened) {
  GameDataRobotGame r;
  r.listScoreLevel.assign(20, 5);
  r.UpdateNewProperty(GameData::levelMax);
  EXPECT_EQ(r.listScoreLevel.size(), 20u);
  EXPECT_EQ(r.listStartLevel, std::vector<int>(14, 0));
}

TEST_F(SaveStoreTest, ACorruptFileIsKeptAsideAndFreshProgressWritten) {
  std::vector<uint8_t> corrupt = fixture("progress.save");
  corrupt.resize(500);  // cut off in the middle of the first list
  writeBytes(savePath(), corrupt);

  GameData::LoadData();
  GameData::waitForSave();
  ASSERT_TRUE(GameData::data);
  EXPECT_EQ(GameData::data->levelUnlock, 0);
  EXPECT_TRUE(log().contains("GameDataBase.LoadData() unreadable save kept as"));
  EXPECT_TRUE(log().contains("GameData.LoadData() 没有游戏进度!"));
  EXPECT_EQ(readBytes(savePath()), fixture("fresh.save"));

  std::vector<fs::path> files = filesIn(dataDir());
  ASSERT_EQ(files.size(), 2u);
  const std::string aside = files[0].string() == "Grendivar-v2.save" ? files[1].string() : files[0].string();
  EXPECT_EQ(aside.rfind("Grendivar-v2.save.corrupt-", 0), 0u) << aside;
  EXPECT_EQ(readBytes(dataDir() / aside), corrupt);

  // A second corrupt file on the same second does not replace the first one kept.
  writeBytes(savePath(), {1, 2, 3});
  GameData::LoadData();
  GameData::waitForSave();
  EXPECT_EQ(filesIn(dataDir()).size(), 3u);
}

TEST_F(SaveStoreTest, AFifoInTheSavesPlaceIsKeptAsideWithoutWaitingForAWriter) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "a browser's file system makes no FIFOs";
#endif
  // Opening a FIFO for reading waits for a writer unless told not to: the
  // game and savetool would hang here for ever.
  ASSERT_EQ(::mkfifo(savePath().c_str(), 0644), 0);
  GameData::LoadData();
  GameData::waitForSave();
  ASSERT_TRUE(GameData::data);
  EXPECT_TRUE(log().contains("is not a regular file"));
  EXPECT_EQ(readBytes(savePath()), fixture("fresh.save"));
  std::vector<fs::path> files = filesIn(dataDir());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_TRUE(fs::is_fifo(dataDir() / files[1])) << files[1];
  EXPECT_EQ(files[1].string().rfind("Grendivar-v2.save.corrupt-", 0), 0u) << files[1];
}

TEST_F(SaveStoreTest, ASaveThatCannotBeReadOrMovedAsideIsNeverWrittenOver) {
  struct Case {
    const char* what;
    std::function<fs::path()> make;  // puts the file in place, returns its path
    const char* logged;
  };
  const Case cases[] = {
      {"cannot be opened",
       [&] {
         // A link to itself fails to open, and not with "no such file": the
         // way permission denied or an I/O error would (which a test run as
         // root cannot make).
         fs::create_symlink(savePath().filename(), savePath());
         return savePath();
       },
       "GameDataBase.LoadData() cannot read the save"},
      {"corrupt, and cannot be moved aside",
       [&] {
         // A name so long that the name kept aside would be longer than a
         // file name may be; the temporary file's name still fits.
         GameData::gameName = std::string(235, 'g');
         fs::path p = dataDir() / (GameData::gameName + ".save");
         writeBytes(p, {1, 2, 3});
         return p;
       },
       "could not be moved aside; it is left untouched"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshGame();
    fs::remove_all(dataDir());
    fs::create_directories(dataDir());
    const fs::path save = c.make();
    auto untouched = [&] {
      EXPECT_EQ(filesIn(dataDir()), std::vector<fs::path>{save.filename()});
      if (fs::is_symlink(save)) EXPECT_EQ(fs::read_symlink(save), save.filename());
      else EXPECT_EQ(readBytes(save), (std::vector<uint8_t>{1, 2, 3}));
    };

    GameData::LoadData();
    ASSERT_TRUE(GameData::data);
    EXPECT_EQ(GameData::data->levelUnlock, 0);  // the game runs on a fresh record
    EXPECT_TRUE(log().contains(c.logged));
    EXPECT_EQ(GameDataBase::untouchable, save.string());
    untouched();

    // A level completed: the save is refused, the record stays in memory.
    GameData::data->SetLevelComplete(0, 9000, std::nullopt, GameData::levelMax - 1);
    GameData::SaveData();
    EXPECT_TRUE(log().contains("GameDataBase.SaveData() 存储失败 ex:the save "));
    untouched();
    GameData::LoadData();  // back at the title
    EXPECT_EQ(GameData::data->levelUnlock, 1);
    untouched();
  }
  EXPECT_FALSE(log().contains("成功存储"));
}

TEST_F(SaveStoreTest, AfterAFailedSaveTheTitleKeepsTheProgressAndTheNextSaveWritesIt) {
  writeBytes(savePath(), fixture("progress.save"));
  GameData::LoadData();
  ASSERT_EQ(GameData::data->gold, 1234);
  GameData::data->gold = 99;
  GameData::data->SetLevelComplete(5, 9998, 3, GameData::levelMax);
  const GameDataRobotGame progress = *GameData::data;

  // A folder where the save's temporary file goes makes the write fail.
  const fs::path blocker = dataDir() / ("Grendivar-v2.save.tmp-" + std::to_string(::getpid()));
  fs::create_directory(blocker);
  GameData::SaveData();
  GameData::waitForSave();
  ASSERT_TRUE(log().contains("GameDataBase.SaveData() 存储失败 ex:"));
  EXPECT_TRUE(GameData::unsavedProgress);

  GameData::LoadData();  // back at the title: the older file is not read over it
  EXPECT_TRUE(log().contains("GameData.LoadData() the last save failed; the progress in memory is kept"));
  EXPECT_EQ(GameData::data->gold, 99);
  EXPECT_EQ(GameData::data->listScoreLevel, progress.listScoreLevel);
  EXPECT_EQ(GameData::data->listStartLevel, progress.listStartLevel);
  EXPECT_EQ(readBytes(savePath()), fixture("progress.save"));

  fs::remove(blocker);
  GameData::SaveData();  // the next save writes the whole record
  GameData::waitForSave();
  EXPECT_FALSE(GameData::unsavedProgress);
  NrbfReadResult r = NrbfReader::read(readBytes(savePath()));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.record.gold, 99);
  EXPECT_EQ(r.record.listStartLevel, progress.listStartLevel);
  // Saved: the title reads the file again.
  GameData::data->gold = 5;
  GameData::LoadData();
  EXPECT_EQ(GameData::data->gold, 99);
}

TEST_F(SaveStoreTest, TemporariesOfSavesThatNeverFinishedAreRemovedAtStart) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "a browser runs one process: no other writer's temporary to find";
#endif
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const std::string prefix = "Grendivar-v2.save.tmp-";
  writeBytes(dataDir() / (prefix + std::to_string(gone)), {1});         // a killed save: removed
  writeBytes(dataDir() / (prefix + std::to_string(::getpid())), {2});   // an earlier process with our id
  writeBytes(dataDir() / (prefix + std::to_string(::getppid())), {3});  // a live process may be writing
  writeBytes(dataDir() / (prefix + "12x"), {4});                        // not a process id
  writeBytes(dataDir() / ("prefs.json.tmp-" + std::to_string(gone)), {5});  // another file's
  fs::create_directory(dataDir() / (prefix + "1"));                      // not a file a save makes
  writeBytes(savePath(), fixture("progress.save"));

  GameData::LoadData();
  EXPECT_EQ(GameData::data->gold, 1234);
  std::vector<fs::path> want = {"Grendivar-v2.save", prefix + "1", prefix + "12x",
                                prefix + std::to_string(::getppid()), "prefs.json.tmp-" + std::to_string(gone)};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(filesIn(dataDir()), want);
  EXPECT_EQ(log().count("left by a save that did not finish"), 2);
}

TEST_F(SaveStoreTest, DebugGameUsesTheTempNameAndNeverSaves) {
  addDebugSwitches(true);
  writeBytes(dataDir() / "Grendivar-v2-temp.save", fixture("progress.save"));
  GameData::LoadData();
  EXPECT_EQ(GameDataBase::path, (dataDir() / "Grendivar-v2-temp.save").string());
  EXPECT_EQ(GameData::data->gold, 1234);

  GameData::data->SetLevelComplete(5, 9000, 3, GameData::levelMax);
  GameData::SaveData();
  EXPECT_TRUE(log().contains("GameData.SaveData Debug模式不存档"));
  EXPECT_EQ(readBytes(dataDir() / "Grendivar-v2-temp.save"), fixture("progress.save"));
  EXPECT_FALSE(fs::exists(savePath()));
}

TEST_F(SaveStoreTest, AFailedWriteIsLoggedAndTheRecordStaysInMemory) {
  // The data folder is a plain file, so nothing can be created in it.
  fs::path blocked = dataDir() / "not-a-folder";
  writeBytes(blocked, {0});
  ::setenv("GRENDIVAR_DATA_DIR", blocked.c_str(), 1);
  GameData::createData();
  GameData::waitForSave();
  EXPECT_TRUE(GameData::unsavedProgress);
  ASSERT_TRUE(GameData::data);
  EXPECT_EQ(GameData::data->listScoreLevel.size(), 14u);
  EXPECT_TRUE(log().contains("GameDataBase.SaveData() 存储失败 ex:"));
  EXPECT_FALSE(log().contains("成功存储"));
}

TEST_F(SaveStoreTest, ASaveReplacesTheWholeFileAndLeavesNoTemporary) {
  writeBytes(savePath(), fixture("progress.save"));
  GameData::LoadData();
  GameData::data->gold = 7;
  GameData::data->listScoreLevel.resize(3);  // shorter than the old file's list
  GameData::SaveData();
  GameData::waitForSave();
  EXPECT_EQ(filesIn(dataDir()), std::vector<fs::path>{"Grendivar-v2.save"});
  NrbfReadResult r = NrbfReader::read(readBytes(savePath()));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.record.gold, 7);
  EXPECT_EQ(r.record.listScoreLevel, (std::vector<int32_t>{9120, 8800, 9500}));
}

TEST_F(SaveStoreTest, LevelCompletionRules) {
  struct Case {
    const char* what;
    int levelUnlock;
    int level;
    float score;
    std::optional<int> stars;
    int cap;
    int storedScore, storedStars;
    int wantUnlock, wantScore, wantStars;
  };
  const Case cases[] = {
      {"equal score replaces (truncated)", 3, 3, 5000.9f, 2, 12, 5000, 1, 4, 5000, 2},
      {"higher score replaces", 3, 3, 6000.5f, 1, 12, 5000, 1, 4, 6000, 1},
      {"lower score stays", 3, 3, 4999.9f, 1, 12, 5000, 1, 4, 5000, 1},
      {"equal stars stay", 3, 3, 0, 2, 12, 0, 2, 4, 0, 2},
      {"more stars replace", 3, 3, 0, 3, 12, 0, 2, 4, 0, 3},
      {"below the unlock: no unlock", 5, 2, 100, 1, 12, 0, 0, 5, 100, 1},
      {"last platform level is the cap", 12, 12, 100, 1, 12, 0, 0, 12, 100, 1},
      {"the board has no stars", 0, 0, 9999, std::nullopt, 11, 0, 2, 1, 9999, 2},
  };
  for (const Case& c : cases) {
    GameDataRobotGame r;
    r.UpdateNewProperty(GameData::levelMax);
    r.levelUnlock = c.levelUnlock;
    r.listScoreLevel[static_cast<size_t>(c.level)] = c.storedScore;
    r.listStartLevel[static_cast<size_t>(c.level)] = c.storedStars;
    r.SetLevelComplete(c.level, c.score, c.stars, c.cap);
    EXPECT_EQ(r.levelUnlock, c.wantUnlock) << c.what;
    EXPECT_EQ(r.listScoreLevel[static_cast<size_t>(c.level)], c.wantScore) << c.what;
    EXPECT_EQ(r.listStartLevel[static_cast<size_t>(c.level)], c.wantStars) << c.what;
  }
  GameDataRobotGame outside;
  outside.SetLevelComplete(40, 100, 3, 12);  // no lists at all: nothing to write, no crash
  EXPECT_TRUE(outside.listScoreLevel.empty());
}

TEST_F(SaveStoreTest, TotalScoreCountsTheBoardAndSaturates) {
  GameDataRobotGame r;
  r.listScoreLevel = {100, 20, 3};
  EXPECT_EQ(r.GetTotalScore(), 123);
  r.listScoreLevel = {2000000000, 2000000000};
  EXPECT_EQ(r.GetTotalScore(), 2147483647);
}

}  // namespace
