// Heap allocations in the frames of a shipped level once it runs steadily,
// counted by the allocation counter of the benchmarks (tools/alloccount). A
// count, not a timing: the same build plays the same replay the same way.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/InputReplay.hpp"
#include "app/LevelRun.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/InputSystem.hpp"
#include "tests/support/GameTest.hpp"
#include "tools/alloccount/AllocationCounter.hpp"

namespace {

class SteadyFramesTest : public testing_support::GameTest {};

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

// Level 9 played by its replay,
// frames 1000 to 2000, after every object it uses has been made once. Before
// the frames kept their lists these frames made about 28 allocations each.
TEST_F(SteadyFramesTest, ALevelsSteadyFramesAllocateNothing) {
  // Sanitizer runtimes own malloc and keep no routine frames for reuse: there
  // only the game build's own figure means anything.
  if (!alloccount::countsMalloc()) GTEST_SKIP() << "allocation counts are those of the release build";
  const int level = 9;
  app::Replay replay;
  std::string error;
  ASSERT_TRUE(app::Replay::load(std::string(GRENDIVAR_CONTENT_DIR) + "/replays/level-9.replay", replay, error)) << error;
  engine::Random::InitState(replay.header.seed);
  engine::Screen::setSize(replay.header.width, replay.header.height);
  engine::InputSystem::current().setSimulateTouchWithMouse(replay.header.mouseAsTouch);
  app::LevelRun run(level, true);
  run.playBack(std::move(replay));
  run.begin(world());
  world().scenes().loadScene("Boot");
  std::vector<uint64_t> perFrame;
  perFrame.reserve(1000);
  int frame = 0;
  for (; frame < 1000 && !run.over(); ++frame) step();
  ASSERT_EQ(frame, 1000) << run.resultLine();
  for (; frame < 2000 && !run.over(); ++frame) {
    const uint64_t before = alloccount::thisThread();
    step();
    perFrame.push_back(alloccount::thisThread() - before);
  }
  ASSERT_EQ(perFrame.size(), 1000u) << run.resultLine();
  uint64_t total = 0;
  std::string frames;
  for (size_t i = 0; i < perFrame.size(); ++i) {
    total += perFrame[i];
    if (perFrame[i]) frames += " " + std::to_string(1000 + i) + ":" + std::to_string(perFrame[i]);
  }
  EXPECT_EQ(total, 0u) << "frames that allocated (frame:count):" << frames;
  while (!run.over() && frame < 60 * 60 * 10) {
    step();
    ++frame;
  }
  // The score itself is watched by check-game; here the replay must still
  // reach the end it was recorded for.
  const std::string end = "level 9 complete stars 3 score ";
  EXPECT_EQ(run.resultLine().rfind(end, 0), 0u) << run.resultLine();
  run.finish();
}

}  // namespace
