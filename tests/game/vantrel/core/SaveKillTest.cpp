// A game killed while it saves: a child process saves record after record
// as fast as it can and is killed at a random moment, again and again. Every
// time the save file must hold one whole record, the one before the kill or
// a newer one, never a mix or a cut; the temporaries the killed saves left
// are cleared at the next start. Both ways of saving are killed: the store's
// write waited for, and the game's save on the save writer's thread.
//
// GRENDIVAR_KILL_ROUNDS sets the number of kills (100 by default; a few
// hundred or thousand for a longer soak).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "game/robotgame/src/GameDataRobotGame.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/data/GameDataBase.hpp"
#include "game/vantrel/core/data/NrbfReader.hpp"
#include "tests/game/vantrel/core/SpineTest.hpp"

namespace {

namespace fs = std::filesystem;

// Record number k: every member follows from k, so a record made of two
// saves, or a cut one, cannot pass for a whole one.
GameDataRobotGame record(int k) {
  GameDataRobotGame r;
  r.gold = k;
  r.levelUnlock = k % 13;
  r.UpdateNewProperty(GameData::levelMax);
  for (size_t i = 0; i < r.listScoreLevel.size(); ++i) {
    r.listScoreLevel[i] = k * 16 + static_cast<int>(i);
    r.listStartLevel[i] = (k + static_cast<int>(i)) % 4;
  }
  return r;
}

// The number of the whole record in the file, or -1 with the reason.
int recordIn(const fs::path& file, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  NrbfReadResult r = NrbfReader::read(bytes);
  if (!r.ok) {
    why = "not a readable save (" + std::to_string(bytes.size()) + " bytes): " + r.error;
    return -1;
  }
  const GameDataRobotGame want = record(r.record.gold);
  if (r.record.levelUnlock != want.levelUnlock || !r.record.listScoreLevel || !r.record.listStartLevel ||
      *r.record.listScoreLevel != std::vector<int32_t>(want.listScoreLevel.begin(), want.listScoreLevel.end()) ||
      *r.record.listStartLevel != std::vector<int32_t>(want.listStartLevel.begin(), want.listStartLevel.end())) {
    why = "record " + std::to_string(r.record.gold) + " is not whole";
    return -1;
  }
  return r.record.gold;
}

int rounds() {
  const char* env = std::getenv("GRENDIVAR_KILL_ROUNDS");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 100;
}

class SaveKillTest : public spine_test::SpineTest {};

TEST_F(SaveKillTest, AKilledSaveLeavesTheOldRecordOrTheNewOneEveryTime) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "a browser runs one process: no writer to kill";
#endif
  struct Way {
    const char* what;
    void (*save)(int k);
  };
  const Way ways[] = {
      {"the store's own write, waited for",
       [](int k) { GameDataBase::SaveData(GameData::gameName, record(k)); }},
      {"the game's save, on the save writer's thread",
       [](int k) {
         GameData::data = std::make_unique<GameDataRobotGame>(record(k));
         GameData::SaveData();
       }},
  };
  int last = 0;
  // The kills fall within a few saves' time from the fork, so some land
  // after a save finished and some in the middle of one, however slow this
  // machine's disk and build (a sanitizer's, a busy machine) make a save.
  const auto before = std::chrono::steady_clock::now();
  for (int i = 0; i < 4; ++i) GameDataBase::SaveData(GameData::gameName, record(last));
  const auto oneSave =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before).count() / 4;
  std::mt19937 random(20260101u);
  std::uniform_int_distribution<int> pause(0, static_cast<int>(std::max<long long>(4000, 4 * oneSave)));
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    int advanced = 0;
    for (int round = 0; round < rounds(); ++round) {
      // Nothing in flight here: the child is forked from one thread alone.
      const pid_t writer = ::fork();
      ASSERT_GE(writer, 0);
      if (writer == 0) {
        for (int k = last + 1;; ++k) way.save(k);
      }
      ::usleep(static_cast<useconds_t>(pause(random)));
      ::kill(writer, SIGKILL);
      int status = 0;
      ASSERT_EQ(::waitpid(writer, &status, 0), writer);
      ASSERT_TRUE(WIFSIGNALED(status));

      std::string why;
      const int found = recordIn(savePath(), why);
      ASSERT_GE(found, last) << "after kill " << round << ": " << (found < 0 ? why : "an older record came back");
      if (found > last) ++advanced;
      last = found;
    }
    std::printf("%s: %d kills, %d with a newer record\n", way.what, rounds(), advanced);
    // The kills did not all land before the first save of the round.
    EXPECT_GT(advanced, 0);
  }

  // The next start clears what the killed saves left and reads the last record.
  GameData::LoadData();
  ASSERT_TRUE(GameData::data);
  EXPECT_EQ(GameData::data->gold, last);
  for (const auto& e : fs::directory_iterator(dataDir()))
    EXPECT_EQ(e.path().filename(), savePath().filename());
}

}  // namespace
