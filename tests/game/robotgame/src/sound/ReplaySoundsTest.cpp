// Whole replays, as `--level N --replay FILE` plays them: the sounds the
// frames raise, in order, tied to what the replay's own input did.
#include <algorithm>

#include "app/GameLoop.hpp"
#include "app/InputReplay.hpp"
#include "app/LevelRun.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "tests/game/robotgame/src/marvokPlatform/StageTest.hpp"
#include "tests/game/robotgame/src/sound/SoundTestSupport.hpp"

namespace stage_test {
namespace {

using sound_test::count;
using sound_test::framesOf;

class ReplaySoundsTest : public StageTest {
 protected:
  // Plays the shipped replay of `level` to its end; false when it did not complete.
  bool play(int level, app::Replay& replay) {
    std::string error;
    if (!app::Replay::load(std::string(GRENDIVAR_CONTENT_DIR) + "/replays/level-" + std::to_string(level) + ".replay",
                           replay, error)) {
      ADD_FAILURE() << error;
      return false;
    }
    // The recording's own conditions, as the binary applies them.
    engine::Random::InitState(replay.header.seed);
    engine::Screen::setSize(replay.header.width, replay.header.height);
    engine::InputSystem::current().setSimulateTouchWithMouse(replay.header.mouseAsTouch);
    app::LevelRun run(level, true);
    run.lingerFrames = 60;  // the board's jingle comes half a second after its last part
    run.playBack(replay);
    run.begin(world());
    world().scenes().loadScene("Boot");
    for (int i = 0; i < 20000 && !run.over(); ++i) step();
    const bool complete = run.outcome() == app::LevelRun::Outcome::Complete;
    run.finish();
    return complete;
  }
  // The frames at which the replay presses `token` ("k+j"), as the world counts them.
  static std::vector<int> presses(const app::Replay& r, const std::string& token) {
    std::vector<int> at;
    for (const auto& [frame, tokens] : r.frames)
      if (std::find(tokens.begin(), tokens.end(), token) != tokens.end()) at.push_back(frame + 1);
    return at;
  }
};

TEST_F(ReplaySoundsTest, LevelOneSoundsItsIntroEveryJumpItsGoldItsStarsAndItsJingleInOrder) {
  auto* gold = counter(GameEvent::OnPlayerGotGold);
  world().dontDestroyOnLoad(&gold->gameObject());
  app::Replay replay;
  ASSERT_TRUE(play(1, replay));
  const std::vector<engine::Audio::Cue>& cues = engine::Audio::current().cues();
  ASSERT_FALSE(cues.empty());

  // The level's name with its call, before anything the robot does.
  const std::vector<int> intro = framesOf("audio/jingle/intro");
  ASSERT_EQ(intro.size(), 1u);
  // Each jump key press (on the ground in this replay) is heard in the frame it acts.
  EXPECT_EQ(framesOf("audio/fx/jump"), presses(replay, "k+j"));
  // Every gold piece, every star, once; the stars after the gold that lit them.
  EXPECT_EQ(count("audio/fx/gold"), gold->count);
  EXPECT_EQ(count("audio/fx/star"), 3);
  const std::vector<int> golds = framesOf("audio/fx/gold"), stars = framesOf("audio/fx/star");
  EXPECT_GE(stars.front(), golds.front());
  // The jingle ends it: after the last jump, gold and star.
  const std::vector<int> jingle = framesOf("audio/jingle/complete");
  ASSERT_EQ(jingle.size(), 1u);
  for (int f : {framesOf("audio/fx/jump").back(), golds.back(), stars.back()}) EXPECT_LE(f, jingle.front());
  EXPECT_LT(intro.front(), framesOf("audio/fx/jump").front());
  // The cue log is in frame order.
  EXPECT_TRUE(std::is_sorted(cues.begin(), cues.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; }));
  // The title's music, then level 1's theme (the meadow), then none for the jingle.
  std::vector<std::string> pieces;
  for (const engine::Audio::Cue& c : engine::Audio::current().musicChanges()) pieces.emplace_back(c.path);
  EXPECT_EQ(pieces, (std::vector<std::string>{"audio/music/title", "audio/music/meadow", ""}));
  EXPECT_EQ(engine::Audio::current().musicChanges()[2].frame, jingle.front());
  EXPECT_EQ(count("audio/fx/out-of-hearts"), 0);
}

TEST_F(ReplaySoundsTest, TheBoardSoundsEveryGrabAndEverySnapAndEndsOnTheJingle) {
  app::Replay replay;
  ASSERT_TRUE(play(0, replay));
  std::vector<std::string> pieces;
  for (const engine::Audio::Cue& c : engine::Audio::current().musicChanges()) pieces.emplace_back(c.path);
  EXPECT_EQ(pieces, (std::vector<std::string>{"audio/music/title", "audio/music/board", ""}))
      << "the jingle stopped the board's music";
  const int grabs = count("audio/fx/claw-grab");
  const int snaps = count("audio/fx/part-snap");
  EXPECT_GT(snaps, 0);
  EXPECT_GE(grabs, snaps) << "every part placed was grabbed first";
  EXPECT_EQ(grabs, snaps + count("audio/fx/wrong-drop")) << "every drop either snaps or goes back";
  ASSERT_EQ(count("audio/jingle/complete"), 1);
  EXPECT_GE(framesOf("audio/jingle/complete").front(), framesOf("audio/fx/part-snap").back());
}

TEST_F(ReplaySoundsTest, TheRoadClicksItsButtonsAndClosesAndOpensTheCurtainForEverySceneChange) {
  app::Replay replay;
  std::string error;
  ASSERT_TRUE(app::Replay::load(std::string(GRENDIVAR_CONTENT_DIR) + "/replays/road-to-level-1.replay", replay, error))
      << error;
  engine::Random::InitState(replay.header.seed);
  engine::Screen::setSize(replay.header.width, replay.header.height);
  engine::InputSystem::current().setSimulateTouchWithMouse(replay.header.mouseAsTouch);
  app::LevelRun run(-1, false);
  run.graceFrames = 120;
  run.playBack(replay);
  run.begin(world());
  world().scenes().loadScene("Boot");
  for (int i = 0; i < 20000 && !run.over(); ++i) step();
  ASSERT_EQ(run.outcome(), app::LevelRun::Outcome::Finished);
  run.finish();

  const std::vector<int> closes = framesOf("audio/fx/curtain-close"), opens = framesOf("audio/fx/curtain-open");
  ASSERT_GE(closes.size(), 3u) << "title, pages, board, pages, level";
  ASSERT_EQ(opens.size(), closes.size());
  for (size_t i = 0; i < closes.size(); ++i) {
    EXPECT_LT(closes[i], opens[i]) << "change " << i;
    if (i + 1 < closes.size()) {
      EXPECT_LT(opens[i], closes[i + 1]) << "change " << i;
    }
  }
  // Every change is asked for by a button, and every button pressed clicks.
  EXPECT_GE(count("audio/fx/button"), static_cast<int>(closes.size()));
}

}  // namespace
}  // namespace stage_test
