// The save written off the frame: saves in a row land in order and write
// the record as it was when asked, the outcome reaches the game at the next
// frame, a load waits for the save in flight, and the world's teardown (the
// end of every run) lands the last save.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include <unistd.h>

#include "engine/platform/AtomicFileWriter.hpp"
#include "game/robotgame/src/GameDataRobotGame.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/data/NrbfReader.hpp"
#include "tests/game/vantrel/core/SpineTest.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> readFileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveOffTheFrameTest : public spine_test::SpineTest {
 protected:
  // The gold of the record in the save file (-1 when it is not a save).
  int goldOnDisk() {
    NrbfReadResult r = NrbfReader::read(readFileBytes(savePath()));
    return r.ok ? r.record.gold : -1;
  }
  // Until the worker is done with the write; its outcome is not handed back.
  static bool writeOver() {
    engine::AtomicFileWriter& writer = engine::AtomicFileWriter::current();
    for (int i = 0; i < 60000 && !writer.finished(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return writer.finished();
  }
  fs::path temporaryOfThisProcess() const {
    return dataDir() / ("Grendivar-v2.save.tmp-" + std::to_string(::getpid()));
  }
};

TEST_F(SaveOffTheFrameTest, SavesInARowLandInOrderWithTheRecordAsItWasWhenAsked) {
  GameData::LoadData();  // a first start: the fresh record is saved
  GameData::data->gold = 1;
  GameData::SaveData();
  GameData::data->gold = 2;
  GameData::SaveData();
  GameData::data->gold = 3;  // after the last save: not in the file
  GameData::waitForSave();
  EXPECT_EQ(goldOnDisk(), 2);
  EXPECT_EQ(log().count("GameDataBase.SaveData() 成功存储"), 3);
  EXPECT_FALSE(GameData::unsavedProgress);
  EXPECT_FALSE(fs::exists(temporaryOfThisProcess()));
}

TEST_F(SaveOffTheFrameTest, TheOutcomeReachesTheGameAtTheNextFrame) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "a browser build saves at once, on the frame";
#endif
  struct Case {
    const char* what;
    bool blocked;  // a folder where the save's temporary file goes
    const char* logged;
    bool unsaved;
  };
  const Case cases[] = {
      {"a failed save", true, "GameDataBase.SaveData() 存储失败 ex:cannot create ", true},
      {"the next one succeeds", false, "GameDataBase.SaveData() 成功存储", false},
  };
  GameData::LoadData();
  GameData::waitForSave();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.blocked) fs::create_directory(temporaryOfThisProcess());
    else fs::remove(temporaryOfThisProcess());
    const int heard = log().count(c.logged);
    const bool before = GameData::unsavedProgress;
    GameData::data->gold += 10;
    GameData::SaveData();
    ASSERT_TRUE(writeOver());
    // Over on disk, not yet heard: the game learns of it on the main thread.
    EXPECT_EQ(log().count(c.logged), heard);
    EXPECT_EQ(GameData::unsavedProgress, before);
    step();
    EXPECT_EQ(log().count(c.logged), heard + 1);
    EXPECT_EQ(GameData::unsavedProgress, c.unsaved);
  }
  EXPECT_EQ(goldOnDisk(), GameData::data->gold);
}

TEST_F(SaveOffTheFrameTest, TheTitleWaitsForTheSaveInFlightAndNeverReadsTheOlderFile) {
  GameData::LoadData();
  GameData::waitForSave();
  GameData::data->gold = 99;
  GameData::SaveData();
  GameData::data->gold = 5;  // changed after the save: the title reads the file over it
  GameData::LoadData();
  EXPECT_EQ(GameData::data->gold, 99);
  // The save's own temporary was not taken for a killed save's leftover.
  EXPECT_FALSE(log().contains("left by a save that did not finish"));
  EXPECT_FALSE(log().contains("存储失败"));
}

TEST_F(SaveOffTheFrameTest, TheWorldsTeardownLandsTheLastSaveAndItsOutcome) {
  GameData::LoadData();
  GameData::waitForSave();
  GameData::data->gold = 42;
  GameData::SaveData();
  engine::World::reset();  // as every run ends: the quit, a headless run's end
  EXPECT_EQ(goldOnDisk(), 42);
  EXPECT_EQ(log().count("GameDataBase.SaveData() 成功存储"), 2);
  EXPECT_FALSE(GameData::unsavedProgress);
  EXPECT_FALSE(fs::exists(temporaryOfThisProcess()));
}

}  // namespace
