// The stage's sounds: the robot's own (jump, spring, landing, switches,
// nails), the bus's (gold with its streak, hits, the last heart, bombs,
// the boomerang's catch), the HUD's stars, an enemy's hit, and the level's
// music by its theme.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/MusicPackage.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBase.hpp"
#include "game/robotgame/src/marvokPlatform/PlayerRobot.hpp"
#include "game/robotgame/src/robotGameUI/Start3Bar.hpp"
#include "game/robotgame/src/sound/LevelMusic.hpp"
#include "game/robotgame/src/sound/StageSounds.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "tests/game/robotgame/src/marvokPlatform/StageTest.hpp"
#include "tests/game/robotgame/src/sound/SoundTestSupport.hpp"

namespace stage_test {
namespace {

using engine::GameObject;
using engine::Key;
using sound_test::count;
using sound_test::framesOf;

// A robot standing on flat ground with a StageSounds listening, and an empty cue log, so that the
// tests can count from zero.
class StageSoundsTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    makePool();
    ground({0, -0.5f}, {60, 1});
    robot = makeRobot({0, 0, 0});
    sounds = object("StageSounds")->addComponent<StageSounds>();
    // The robot gets a few frames to settle first; whatever sounds while the stage is being set up
    // is then dropped from the log.
    step(3);
    engine::Audio::current().clearCues();
  }
  PlayerRobot* robot = nullptr;
  // Kept for the star test, which has to hand it the bar to watch.
  StageSounds* sounds = nullptr;
};

TEST_F(StageSoundsTest, AJumpIsHeardOnceAsItLeavesTheGroundAndTheLandingAfterIt) {
  press(Key::J);
  step();
  release(Key::J);
  EXPECT_EQ(count("audio/fx/jump"), 1);
  // The cue carries the number of the frame just stepped: the jump is heard in the same frame that
  // takes the key, with no delay.
  EXPECT_EQ(framesOf("audio/fx/jump").front(), world().time().frameCount);
  run(0.5f);
  EXPECT_EQ(count("audio/fx/jump"), 1) << "the cool-down counting down is no new jump";
  EXPECT_EQ(count("audio/fx/land"), 0) << "still in the air";
  run(1.0f);
  EXPECT_EQ(count("audio/fx/land"), 1);
  // At 60 frames a second, 30 frames are the half second after which the robot was still in the
  // air.
  EXPECT_GT(framesOf("audio/fx/land").front(), framesOf("audio/fx/jump").front() + 30);
  // Without switch platforms in the level, their turn is not heard.
  EXPECT_EQ(count("audio/fx/switch"), 0);
}

TEST_F(StageSoundsTest, RunningStepsTwiceAPassOfTheRunClipAndStandingMakesNone) {
  run(1.0f);
  EXPECT_EQ(count("audio/fx/step"), 0);
  press(Key::D);
  run(1.0f);
  release(Key::D);
  // Six frames at 12 a second, a step on the second and the fifth: about four a second.
  EXPECT_GE(count("audio/fx/step"), 3);
  // One pass lasts 6 / 12 = 0.5 seconds, so a second holds two passes and at most 2 * 2 = 4 steps.
  EXPECT_LE(count("audio/fx/step"), 4);
  const int steps = count("audio/fx/step");
  run(1.0f);
  EXPECT_EQ(count("audio/fx/step"), steps);
}

TEST_F(StageSoundsTest, StandingStillOrAShortDropIsNoLanding) {
  run(1.0f);
  robot->transform().setPosition({0, 0.1f, 0});  // a few frames in the air
  run(1.0f);
  EXPECT_EQ(count("audio/fx/land"), 0);
  // Leaving the ground without the jump key is no jump either.
  EXPECT_EQ(count("audio/fx/jump"), 0);
}

TEST_F(StageSoundsTest, ASpringAndANailAreHeardFromTheRobotsContacts) {
  GameObject* spring = spawn("Spring", {4, 0, 0});
  step();
  robot->transform().setPosition({4.2f, 0.3f, 0});
  // The contact is handed to the robot directly, so the test does not depend on the physics
  // finding the overlap.
  robot->OnTriggerEnter2D(*spring->getComponent<engine::Collider2D>());
  step();
  EXPECT_EQ(count("audio/fx/spring"), 1);
  EXPECT_EQ(count("audio/fx/jump"), 0) << "a spring is not a jump";

  GameObject* nail = object("nail");
  nail->setTag("DangerPlatformPlayer");
  auto* trigger = nail->addComponent<engine::BoxCollider2D>();
  // The contact goes to every receiver on the robot's object, not just to PlayerRobot, so it
  // reaches whichever component sounds the nail. The count is read without a step, so the sound
  // must come from the contact call itself.
  for (auto* c : robot->gameObject().getComponents<engine::ContactReceiver>()) c->OnTriggerEnter2D(*trigger);
  EXPECT_EQ(count("audio/fx/nail"), 1);
}

TEST_F(StageSoundsTest, GoldClimbsASemitoneAPieceOnAQuickStreakAndStartsOverAfterAPause) {
  // Each piece multiplies the pitch by 2^(1/12), so 12 pieces double it. With 12 as the limit, a
  // streak of 40 stays at 2.0, and a negative streak counts as none.
  struct Case {
    int streak;
    float pitch;
  } cases[] = {{0, 1.0f}, {1, std::pow(2.0f, 1 / 12.0f)}, {7, std::pow(2.0f, 7 / 12.0f)}, {12, 2.0f}, {40, 2.0f}, {-3, 1.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(StageSounds::goldPitch(c.streak, 12), c.pitch) << c.streak;

  // The streak is kept by the time between pieces.
  engine::Audio& audio = engine::Audio::current();
  audio.setOutputActive(true);
  auto coin = std::make_shared<engine::AudioClip>();
  // 4000 stereo frames of a constant non-zero level, so that the first zero in the rendered output
  // marks the end of the coin.
  coin->samples.assign(2 * 4000, 0.1f);
  audio.addClip("audio/fx/gold", coin);
  // Measures pitch by length, since a clip played faster ends sooner. It renders 5000 frames, more
  // than the longest coin of 4000, so nothing is left over to blur the next measurement, and
  // counts left-channel samples up to the first silence.
  auto lengthOfLastCoin = [&] {
    std::vector<float> out;
    audio.render(out, 5000);
    size_t n = 0;
    while (n < 5000 && out[n * 2] != 0) ++n;
    return n;
  };
  std::vector<size_t> lengths;
  for (int i = 0; i < 3; ++i) {
    GameEvent::OnPlayerGotGold.raise(robot);
    lengths.push_back(lengthOfLastCoin());
    run(0.2f);
  }
  // With the 0.2 seconds that end the loop, 1.2 seconds lie between the third piece and the
  // fourth.
  run(1.0f);
  GameEvent::OnPlayerGotGold.raise(robot);
  lengths.push_back(lengthOfLastCoin());
  EXPECT_NEAR(lengths[0], 4000, 2);
  // 4000 / 1.0595 is about 3775 frames, and the third piece, two semitones up, lasts about 3564.
  // The tolerance of 2 takes up the rounding at the clip's end.
  EXPECT_NEAR(lengths[1], 4000 / std::pow(2.0, 1 / 12.0), 2);
  EXPECT_NEAR(lengths[2], 4000 / std::pow(2.0, 2 / 12.0), 2);
  EXPECT_NEAR(lengths[3], 4000, 2) << "a second later the streak is over";
}

TEST_F(StageSoundsTest, HitsAndTheLastHeartSoundDifferently) {
  robot->hited();
  EXPECT_EQ(count("audio/fx/hurt"), 1);
  // Clears the time left from the first hit so that the second one counts at once. With one heart
  // left, it must raise the last-heart sound in place of the hurt sound, not on top of it.
  robot->hittedTimeJS = 0;
  robot->HP = 1;
  robot->hited();
  EXPECT_EQ(count("audio/fx/hurt"), 1);
  EXPECT_EQ(count("audio/fx/out-of-hearts"), 1);
}

TEST_F(StageSoundsTest, BombsThrownAndPacketsPickedUpAreToldApartByTheCount) {
  // The count is static and can hold a value from an earlier test. The step lets the stage run
  // once with zero, so that the packet shows as a rise and the throw as a fall.
  GameData::bombCount = 0;
  step();
  GameObject* packet = spawn("BombPacket", {0, 0.5f, 0});
  auto* box = packet->getComponent<engine::Collider2D>();
  ASSERT_NE(box, nullptr);
  robot->OnTriggerEnter2D(*box);
  EXPECT_EQ(count("audio/fx/pickup"), 1);
  step();
  robot->Bomb();
  EXPECT_EQ(count("audio/fx/bomb-throw"), 1);
  EXPECT_EQ(count("audio/fx/pickup"), 1);
  GameEvent::OnUpdateUI.raise(robot);  // a refresh with no change is silent
  EXPECT_EQ(count("audio/fx/bomb-throw"), 1);
}

TEST_F(StageSoundsTest, TheBoomerangsFlightIsHeardFromThrowToCatch) {
  press(Key::K);
  step();
  release(Key::K);
  run(0.1f);
  EXPECT_EQ(count("audio/fx/swing"), 1) << "the attack clip's swing frame";
  EXPECT_EQ(count("audio/fx/boomerang-throw"), 1);
  run(0.5f);
  EXPECT_GE(count("audio/fx/boomerang-spin"), 2) << "it whirrs while it flies";
  run(3.0f);
  EXPECT_EQ(count("audio/fx/boomerang-catch"), 1);
  // Taken after the catch, so any later whirr would show as a difference.
  const int spins = count("audio/fx/boomerang-spin");
  run(1.0f);
  EXPECT_EQ(count("audio/fx/boomerang-spin"), spins) << "back in the pool, it is quiet";
}

TEST_F(StageSoundsTest, EachStarThatLightsUpIsHeardOnceAStepHigher) {
  GameObject* hud = object("Star3Bar");
  auto* bar = hud->addComponent<Start3Bar>();
  sounds->bar = bar;
  step();
  // Four values but three stars: the repeated 0.4 lights nothing new. The second after each value
  // leaves time for a star that lights with a delay.
  for (float share : {0.1f, 0.4f, 0.4f, 1.0f}) {
    bar->value = share;
    run(1.0f);
  }
  EXPECT_EQ(count("audio/fx/star"), 3);
}

TEST_F(StageSoundsTest, AnEnemyHitThatLeavesItStandingIsAHitAndAStunItsDeathIsABurst) {
  auto* e = spawn("Enemy1", {2, 0, 0})->getComponent<EnemyBase>();
  // No sideways direction, so the enemy does not walk off before the hits.
  e->dir.x = 0;
  e->Init();
  GameObject* arm = object("ArmWaveAttack");
  arm->setTag("BulletPlayer");
  arm->transform().setPosition({1, 0.5f, 0});
  auto* trigger = arm->addComponent<engine::BoxCollider2D>();
  trigger->setIsTrigger(true);
  step();
  const int hp = e->HP;
  // With a single hit point the first hit would already be the last, and the hit and stun sounds
  // could not be tested.
  ASSERT_GT(hp, 1);
  e->OnTriggerEnter2D(*trigger);
  step();
  EXPECT_EQ(count("audio/fx/enemy-hit"), 1);
  EXPECT_EQ(count("audio/fx/enemy-stun"), 1);
  step(3);
  e->OnTriggerEnter2D(*trigger);  // inside the stun: no hit, no sound
  step();
  EXPECT_EQ(count("audio/fx/enemy-hit"), 1);
  // Ends the stun by hand, so that this contact counts where the one before it was ignored.
  e->hitTimeJS = 0;
  e->HP = 1;
  e->OnTriggerEnter2D(*trigger);
  step();
  EXPECT_EQ(count("audio/fx/enemy-hit"), 1) << "the last hit is the burst, not a hit";
  EXPECT_EQ(count("audio/fx/enemy-burst"), 1);
}

TEST_F(StageSoundsTest, TheLevelsMusicFollowsItsThemeWithAStemAndAFallback) {
  auto* music = object("music")->addComponent<LevelMusic>();
  // A theme is matched by the part before '-' or '_': snow-night plays snow and cave_deep plays
  // cave. An empty theme, a lone '-' and an unknown name end at meadow.
  struct Case {
    const char* theme;
    const char* piece;
  } cases[] = {
      {"", "audio/music/meadow"},          {"meadow", "audio/music/meadow"},
      {"snow", "audio/music/snow"},        {"night", "audio/music/night"},
      {"snow-night", "audio/music/snow"},  {"cave_deep", "audio/music/cave"},
      {"desert", "audio/music/meadow"},    {"-", "audio/music/meadow"},
  };
  for (const Case& c : cases) EXPECT_EQ(music->musicFor(c.theme), c.piece) << c.theme;
  EXPECT_TRUE(log().contains("LevelMusic: no music for the theme 'desert'; meadow plays"));
}

TEST_F(StageSoundsTest, AThemesPieceStillOnItsWayInTheMusicPackageIsTheLevelsPiece) {
  // The browser build lists the pieces its music package brings; before it
  // arrives the level names its own piece, which then starts, not the fallback.
  const std::filesystem::path root = testing_support::scratchPath("grendivar-level-music");
  std::filesystem::create_directories(root / "audio");
  // Only the list is written, with no music file beside it: being named there has to be enough for
  // the piece to be chosen.
  std::ofstream(root / engine::MusicPackage::kListFile) << "audio/music/desert\n";
  std::vector<std::string> roots{root.string()};
  // The usual roots stay behind the new one, so the game's own content is still found.
  for (const std::string& r : engine::Resources::roots()) roots.push_back(r);
  engine::Resources::setRoots(roots);
  auto* music = object("music")->addComponent<LevelMusic>();
  EXPECT_EQ(music->musicFor("desert"), "audio/music/desert");
  EXPECT_EQ(music->musicFor("desert-night"), "audio/music/desert");
  EXPECT_EQ(music->musicFor("tundra"), "audio/music/meadow");
  // The closing quote is left out of the search, so it covers a warning for desert and one for
  // desert-night.
  EXPECT_FALSE(log().contains("theme 'desert"));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace stage_test
