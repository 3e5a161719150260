// Recorded input: the file format, and a level recorded and played back in
// the same process reaching the same state frame for frame.
#include <cstdio>
#include <filesystem>
#include <functional>

#include "app/InputReplay.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/robotgame/scenes/stage/PlatformGameLevelManager.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBase.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "tests/game/robotgame/src/marvokPlatform/StageTest.hpp"

namespace stage_test {
namespace {

using engine::Key;

constexpr const char* kHeader = "grendivar-replay 1\nlevel 2\nseed 7\nscreen 1600 800\nmouse-as-touch 1\n";

// Frames are kept sparsely. Only 3 and 9 have an entry, the "#" line adds none, and the length of
// 12 comes from the "end" line, not from the last frame.
TEST(ReplayFile, ReadsHeaderFramesAndTokens) {
  app::Replay r;
  std::string error;
  ASSERT_TRUE(app::Replay::read(std::string(kHeader) +
                                    "# a comment\n3 k+d m 10.5 -2\n9 k-d b+0 t+4 100 200 s 800 400\nend 12\n",
                                r, error))
      << error;
  EXPECT_EQ(r.header.level, 2);
  EXPECT_EQ(r.header.seed, 7u);
  EXPECT_EQ(r.header.width, 1600);
  EXPECT_TRUE(r.header.mouseAsTouch);
  EXPECT_EQ(r.length, 12);
  ASSERT_EQ(r.frames.size(), 2u);
  // Tokens stay as text in file order, so a mouse move takes three entries: "m", "10.5" and "-2".
  EXPECT_EQ(r.frames[3], (std::vector<std::string>{"k+d", "m", "10.5", "-2"}));
  EXPECT_EQ(r.frames[9], (std::vector<std::string>{"k-d", "b+0", "t+4", "100", "200", "s", "800", "400"}));
}

TEST(ReplayFile, RefusesWhatItDoesNotUnderstandWithTheLine) {
  struct Case {
    std::string text;
    // A fragment of the expected message, looked up with find, so the wording around it can change
    // without breaking the case.
    std::string why;
  };
  const std::string h = kHeader;
  // Each text breaks one rule. "end 2" after frame 3 is refused because the length has to reach
  // past the recorded frames, and the twenty-digit frame number is larger than a 64-bit integer
  // can hold.
  const Case cases[] = {
      {"", "empty"},
      {"hello\n", "line 1: not a replay"},
      {h + "3 k+d\n", "\"end\" line is missing"},
      {h + "3 k+nokey\nend 5\n", "line 6: unknown key"},
      {h + "5 k+d\n3 k-d\nend 9\n", "line 7: frames must come in increasing order"},
      {h + "3 m 1\nend 5\n", "needs two numbers"},
      {h + "3 m 1 nan\nend 5\n", "bad position"},
      {h + "3 t+0 1 1\nend 5\n", "bad finger id"},
      {h + "3 b+7\nend 5\n", "unknown mouse button"},
      {h + "3 s 10 10\nend 5\n", "bad screen size"},
      {h + "3 zz\nend 5\n", "unknown token"},
      {h + "3 k+d\nend 2\n", "\"end\" needs"},
      {h + "end 5\n4 k+d\n", "nothing may follow"},
      {"grendivar-replay 1\nend 5\n", "which level"},
      {"grendivar-replay 1\nlevel 1000\nend 5\n", "\"level\" needs"},
      {h + "99999999999999999999 k+d\nend 5\n", "frame number"},
  };
  for (const Case& c : cases) {
    app::Replay r;
    std::string error;
    EXPECT_FALSE(app::Replay::read(c.text, r, error)) << c.text;
    EXPECT_NE(error.find(c.why), std::string::npos) << "got \"" << error << "\" for\n" << c.text;
  }
}

class ReplayTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    path_ = testing_support::scratchPath("grendivar-replay-test");
  }
  // The error_code overload of remove does not throw, so a test that stopped before writing its
  // recording still tears down normally.
  void TearDown() override {
    StageTest::TearDown();
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  // A fresh game in the test level, as a replay starts it.
  void startLevel() {
    freshGame();
    // Recording and playback both begin here. Seeding before the scene loads gives the two runs
    // the same random sequence; with different seeds their states could drift apart with the same
    // keys.
    engine::Random::InitState(99);
    GameData::levelMax = 99;
    GameData::data = std::make_unique<GameDataRobotGame>();
    GameData::data->UpdateNewProperty(GameData::levelMax);
    GameData::levelCurrent = 98;
    engine::InputSystem::current();
    world().scenes().loadScene("PlatformGameLevel");
  }
  // What the level looks like now, to the bit.
  std::string snapshot() {
    // Builds text that two runs can compare with ==. Nine significant digits are enough to tell
    // any two different floats apart. Objects are written in hierarchy order, so a change in that
    // order also shows as a difference.
    std::string s;
    char buf[160];
    for (engine::GameObject* go : liveObjects()) {
      if (!go->activeInHierarchy()) continue;
      if (go->getComponent<PlayerRobot>() || go->getComponent<EnemyBase>() || go->name() == "Boomerang" ||
          go->name() == "Bomb") {
        engine::Vector3 p = go->transform().position();
        std::snprintf(buf, sizeof buf, "%s %.9g %.9g\n", go->name().c_str(), p.x, p.y);
        s += buf;
      }
    }
    std::snprintf(buf, sizeof buf, "score %.9g bombs %d\n", GameData::scoreLevel, GameData::bombCount);
    return s + buf;
  }
  std::filesystem::path path_;
};

TEST_F(ReplayTest, TheFrameBeaconSaysEachFramesNumberAsTheRecordingKeepsIt) {
  startLevel();
  std::FILE* beacon = std::tmpfile();
  ASSERT_NE(beacon, nullptr);
  app::ReplayRecorder recorder;
  app::ReplayHeader header;
  std::string error;
  ASSERT_TRUE(recorder.start(world(), path_.string(), header, error)) << error;
  recorder.setFrameBeacon(beacon);
  // These steps are frames 0, 1 and 2. The key queued after them therefore belongs to frame 3, and
  // the two steps that follow end at frame 4.
  step(3);
  engine::InputSystem::current().keyboard()->queueKey(Key::D, true);  // pressed before frame 3 starts
  step(2);
  // The reader refuses a file without an "end" line, so recording has to stop before the file is
  // loaded.
  recorder.stop();
  // The same stream was written and is now read, and C requires a reposition between the two.
  std::rewind(beacon);
  std::string said;
  // fgetc returns an int so that EOF stays distinct from the byte 255; storing it in a char would
  // lose that.
  for (int c; (c = std::fgetc(beacon)) != EOF;) said += static_cast<char>(c);
  std::fclose(beacon);
  EXPECT_EQ(said, "frame 0\nframe 1\nframe 2\nframe 3\nframe 4\n");
  app::Replay replay;
  ASSERT_TRUE(app::Replay::load(path_.string(), replay, error)) << error;
  ASSERT_EQ(replay.frames.count(3), 1u) << "the key is kept on the frame the beacon named when it came";
  EXPECT_EQ(replay.frames[3], (std::vector<std::string>{"k+d"}));
}

// Runs the level twice from startLevel: once with keys from the script under a recorder, once with
// the player as the source of input. The two final snapshots must be equal.
TEST_F(ReplayTest, APlayedLevelReplaysToTheSameState) {
  // What a player does: run right, jump now and then, attack, pick up bombs
  // and throw one, keys sometimes tapped within a single frame.
  std::map<int, std::function<void(engine::Keyboard&)>> script = {
      {160, [](engine::Keyboard& k) { k.queueKey(Key::D, true); }},
      {190, [](engine::Keyboard& k) { k.queueKey(Key::J, true); }},
      {192, [](engine::Keyboard& k) { k.queueKey(Key::J, false); }},
      {230, [](engine::Keyboard& k) { k.queueKey(Key::K, true); k.queueKey(Key::K, false); }},
      {260, [](engine::Keyboard& k) { k.queueKey(Key::D, false); k.queueKey(Key::L, true); }},
      {265, [](engine::Keyboard& k) { k.queueKey(Key::L, false); k.queueKey(Key::A, true); }},
      {330, [](engine::Keyboard& k) { k.queueKey(Key::A, false); k.queueKey(Key::D, true); }},
      {420, [](engine::Keyboard& k) { k.queueKey(Key::J, true); }},
      {480, [](engine::Keyboard& k) { k.queueKey(Key::J, false); k.queueKey(Key::K, true); }},
      {560, [](engine::Keyboard& k) { k.queueKey(Key::K, false); }},
  };
  const int frames = 620;
  startLevel();
  // Lives outside the block because the recorder ends with the block, before the second run
  // starts.
  std::string recorded;
  {
    app::ReplayRecorder recorder;
    app::ReplayHeader header;
    header.level = 98;
    std::string error;
    ASSERT_TRUE(recorder.start(world(), path_.string(), header, error)) << error;
    for (int f = 0; f < frames; ++f) {
      // Keys are queued before the step, so the entry for 160 lands in frame 160. K at 230 goes
      // down and up ahead of the same step, which makes it a tap inside one frame.
      if (auto it = script.find(f); it != script.end()) it->second(*engine::InputSystem::current().keyboard());
      step();
    }
    recorded = snapshot();
    recorder.stop();
    // The script really played: the robot ran and threw its bomb.
    for (engine::GameObject* go : liveObjects()) {
      if (auto* robot = go->getComponent<PlayerRobot>()) {
        EXPECT_GT(robot->transform().position().x, 6);
      }
    }
    EXPECT_EQ(GameData::bombCount, 4);
    EXPECT_EQ(recorder.frames(), frames);
  }
  // Without a robot in the text, two snapshots of an empty level would compare equal and prove
  // nothing.
  ASSERT_NE(recorded.find("PlayerRobot"), std::string::npos);

  app::Replay replay;
  std::string error;
  ASSERT_TRUE(app::Replay::load(path_.string(), replay, error)) << error;
  EXPECT_EQ(replay.length, frames);
  startLevel();
  app::ReplayPlayer player(std::move(replay));
  // Attached only after startLevel, so playback drives the freshly loaded level. The loop below
  // queues no keys itself.
  player.attach(world());
  for (int f = 0; f < frames; ++f) step();
  // Exactly as many steps as were recorded must use up the replay, with no extra frame needed.
  EXPECT_TRUE(player.finished());
  EXPECT_EQ(snapshot(), recorded);
}

}  // namespace
}  // namespace stage_test
