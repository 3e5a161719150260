// Heap allocations in the frames of a shipped level once it runs steadily,
// counted by the allocation counter of the benchmarks (tools/alloccount). A
// count, not a timing: the same build plays the same replay the same way.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/InputReplay.hpp"
#include "app/LevelRun.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/vantrel/core/data/GameDataBase.hpp"
#include "tests/support/GameTest.hpp"
#include "tools/alloccount/AllocationCounter.hpp"

namespace {

TEST(AllocationCounter, CountsWhatThisThreadAllocates) {
  const uint64_t before = alloccount::thisThread();
  auto one = std::make_unique<int>(1);
  std::vector<int> room;
  room.reserve(100);
  EXPECT_EQ(alloccount::thisThread() - before, 2u);
  const uint64_t after = alloccount::thisThread();
  room.push_back(*one);  // within the room it has
  EXPECT_EQ(alloccount::thisThread(), after);
}

// Each shipped replay, the board's included, played from the start of the
// game; over its steady frames (frames 1000 to 2000, the board's shorter run
// 300 to 600, as bench_stage counts them) after every object it uses has been
// made once. Before the frames kept their lists these frames made 27 to 36
// allocations each.
struct SteadyCase {
  int level;
  int from, to;  // the steady frames
  int stars;     // what the replay ends with
};

void PrintTo(const SteadyCase& c, std::ostream* os) { *os << "level " << c.level; }

class SteadyFramesTest : public testing_support::GameTest, public testing::WithParamInterface<SteadyCase> {};

TEST_P(SteadyFramesTest, SteadyFramesAllocateNothing) {
  // Sanitizer runtimes own malloc and keep no routine frames for reuse: there
  // only the game build's own figure means anything.
  if (!alloccount::countsMalloc()) GTEST_SKIP() << "allocation counts are those of the release build";
  const SteadyCase c = GetParam();
  // The fixture's log capture keeps a copy of every line, which is the test's
  // allocation, not the game's: the game plays in a fresh world without it.
  testing_support::freshGame();
  app::Replay replay;
  std::string error;
  std::string path = GRENDIVAR_CONTENT_DIR;
  path += "/replays/level-" + std::to_string(c.level) + ".replay";
  ASSERT_TRUE(app::Replay::load(path, replay, error)) << error;
  engine::Random::InitState(replay.header.seed);
  engine::Screen::setSize(replay.header.width, replay.header.height);
  engine::InputSystem::current().setSimulateTouchWithMouse(replay.header.mouseAsTouch);
  app::LevelRun run(c.level, true);
  run.playBack(std::move(replay));
  run.begin(world());
  world().scenes().loadScene("Boot");
  std::vector<uint64_t> perFrame;
  perFrame.reserve(static_cast<size_t>(c.to - c.from));
  int frame = 0;
  for (; frame < c.from && !run.over(); ++frame) step();
  // A save made before these frames hands its outcome (a log line) back at
  // the first frame after the disk has it, which depends on the disk: it is
  // landed here, not counted in whichever frame the disk's speed picks.
  GameDataBase::waitForSave();
  ASSERT_EQ(frame, c.from) << run.resultLine();
  for (; frame < c.to && !run.over(); ++frame) {
    const uint64_t before = alloccount::thisThread();
    step();
    perFrame.push_back(alloccount::thisThread() - before);
  }
  ASSERT_EQ(perFrame.size(), static_cast<size_t>(c.to - c.from)) << run.resultLine();
  uint64_t total = 0;
  std::string frames;
  for (size_t i = 0; i < perFrame.size(); ++i) {
    total += perFrame[i];
    if (!perFrame[i]) continue;
    // Appended piece by piece: GCC 12 warns falsely of an overflow in " " + ....
    frames += ' ';
    frames += std::to_string(c.from + static_cast<int>(i));
    frames += ':';
    frames += std::to_string(perFrame[i]);
  }
  EXPECT_EQ(total, 0u) << "frames that allocated (frame:count):" << frames;
  while (!run.over() && frame < 60 * 60 * 10) {
    step();
    ++frame;
  }
  // The score itself is watched by check-game; here the replay must still
  // reach the end it was recorded for, or its steady frames were not the
  // level's.
  const std::string end = "level " + std::to_string(c.level) + " complete stars " + std::to_string(c.stars) + " score ";
  EXPECT_EQ(run.resultLine().rfind(end, 0), 0u) << run.resultLine();
  run.finish();
}

INSTANTIATE_TEST_SUITE_P(EveryReplay, SteadyFramesTest,
                         testing::Values(SteadyCase{0, 300, 600, 0}, SteadyCase{1, 1000, 2000, 3},
                                         SteadyCase{2, 1000, 2000, 3}, SteadyCase{3, 1000, 2000, 3},
                                         SteadyCase{4, 1000, 2000, 3}, SteadyCase{5, 1000, 2000, 3},
                                         SteadyCase{6, 1000, 2000, 3}, SteadyCase{7, 1000, 2000, 3},
                                         SteadyCase{8, 1000, 2000, 3}, SteadyCase{9, 1000, 2000, 3},
                                         SteadyCase{10, 1000, 2000, 3}, SteadyCase{11, 1000, 2000, 3},
                                         SteadyCase{12, 1000, 2000, 3}),
                         [](const testing::TestParamInfo<SteadyCase>& info) {
                           return info.param.level == 0 ? std::string("Board")
                                                        : "Level" + std::to_string(info.param.level);
                         });

}  // namespace
