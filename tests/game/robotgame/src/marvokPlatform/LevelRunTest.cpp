// Straight to a level with a replay, as `--level N --replay FILE` runs it:
// the game starts at its first scene, jumps to the level once the title
// scene has its progress, and reads the outcome off the level's panels.
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "app/GameLoop.hpp"
#include "app/LevelRun.hpp"
#include "engine/core/Scene.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/data/GameDataBase.hpp"
#include "tests/game/robotgame/src/marvokPlatform/StageTest.hpp"

namespace stage_test {
namespace {

class LevelRunTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    GameData::levelMax = 99;
  }
  // Plays `run` from the first scene until it is over (or the frames run out).
  void play(app::LevelRun& run, int frames) {
    run.begin(world());
    world().scenes().loadScene("Boot");
    for (int i = 0; i < frames && !run.over(); ++i) step();
  }
  app::Replay holdRight(int level, int from, int length) {
    app::Replay r;
    r.header.level = level;
    r.frames[from] = {"k+d"};
    r.length = length;
    return r;
  }
};

TEST_F(LevelRunTest, RunningToTheEndPointCompletesTheLevelAndSaysSo) {
  app::LevelRun run(97, true);  // the test level without gold or enemies
  run.playBack(holdRight(97, 200, 600));
  play(run, 2000);
  ASSERT_EQ(run.outcome(), app::LevelRun::Outcome::Complete);
  EXPECT_EQ(world().scenes().activeScene().name(), "PlatformGameLevel");
  EXPECT_EQ(GameData::levelCurrent, 97);
  EXPECT_EQ(GameData::data->levelUnlock, 98);  // the fresh record had every level up to it unlocked
  EXPECT_EQ(run.stars(), 0);
  EXPECT_GT(run.score(), 9000);
  EXPECT_EQ(run.resultLine(), "level 97 complete stars 0 score " + std::to_string(run.score()));
  EXPECT_EQ(run.finish(), 0);
}

TEST_F(LevelRunTest, InputThatRunsOutWithoutAnEndIsUnfinished) {
  app::Replay still;  // five seconds of nothing
  still.header.level = 97;
  still.length = 300;
  app::LevelRun idle(97, true);
  idle.graceFrames = 60;
  idle.playBack(std::move(still));
  play(idle, 2000);
  EXPECT_EQ(idle.outcome(), app::LevelRun::Outcome::Unfinished);
  EXPECT_EQ(idle.resultLine(), "level 97 unfinished");
  EXPECT_NE(idle.finish(), 0);
}

// Stands between the loop and a run, to see the world as the loop leaves it
// at the end of the run.
struct EndWitness : app::RunDriver {
  explicit EndWitness(app::LevelRun& r) : run(r) {}
  app::LevelRun& run;
  engine::World* world = nullptr;
  size_t hooksRemoved = 0;
  bool worldStillThere = false;
  void begin(engine::World& w) override {
    world = &w;
    run.begin(w);
  }
  bool over() const override { return run.over(); }
  bool fixedSteps() const override { return run.fixedSteps(); }
  int finish() override {
    worldStillThere = &engine::World::current() == world;
    const size_t hooks = world->hookCount();
    const int status = run.finish();
    hooksRemoved = hooks - world->hookCount();
    return status;
  }
};

TEST_F(LevelRunTest, TheLoopEndsTheRunBeforeTheWorldGoesAndTheRunLeavesNothingInIt) {
  const std::filesystem::path recording = dataDir() / "again.replay";
  auto run = std::make_unique<app::LevelRun>(97, true);
  run->playBack(holdRight(97, 200, 600));
  run->recordTo(recording.string(), app::ReplayHeader{97});
  EndWitness witness(*run);
  app::Options o;
  o.headless = true;
  o.level = 97;
  EXPECT_EQ(app::runHeadless(o, "Boot", &witness), 0);
  EXPECT_EQ(run->outcome(), app::LevelRun::Outcome::Complete);
  EXPECT_TRUE(witness.worldStillThere);
  // The run's own hook and the player's (the recorder's went when the level ended).
  EXPECT_EQ(witness.hooksRemoved, 2u);
  // The run ended on the frame the level was completed in; the save that
  // frame started landed before the loop returned, its outcome heard.
  EXPECT_TRUE(log().contains("GameDataBase.SaveData() 成功存储"));
  std::unique_ptr<GameDataRobotGame> saved = GameDataBase::LoadData(GameData::gameName);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->levelUnlock, 98);
  // The recording was closed with the run, not by its destructor.
  app::Replay again;
  std::string error;
  EXPECT_TRUE(app::Replay::load(recording.string(), again, error)) << error;
  // The world it ran in is gone; ending the run now touches nothing of it.
  run.reset();
}

TEST_F(LevelRunTest, FinishingARunTakesItsHooksOutOfTheWorldItselfAsTheBenchmarkNeeds) {
  auto run = std::make_unique<app::LevelRun>(97, true);
  run->playBack(holdRight(97, 200, 600));
  play(*run, 2000);
  const size_t hooks = world().hookCount();
  run->finish();
  EXPECT_EQ(hooks - world().hookCount(), 2u);  // the run's own and the player's
  engine::World::reset();
  run.reset();
}

}  // namespace
}  // namespace stage_test
