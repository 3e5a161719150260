// The kit's sound pieces: a SoundCue's moments, a MotionSounds' starts, the
// click of a bound button, and the player's sound settings in the
// preference store.
#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "game/robotgame/scenes/select/SelectLevelSceneManager.hpp"
#include "game/vantrel/sound/MotionSounds.hpp"
#include "game/vantrel/sound/SoundCue.hpp"
#include "game/vantrel/sound/SoundSettings.hpp"
#include "game/vantrel/sound/UiSounds.hpp"
#include "tests/game/robotgame/src/marvokPlatform/StageTest.hpp"
#include "tests/game/robotgame/src/sound/SoundTestSupport.hpp"

namespace stage_test {
namespace {

using engine::Audio;
using engine::GameObject;
using engine::VolumeGroup;
using sound_test::count;

// Adds nothing to StageTest. No test here clears the cue log, so the counts below run from the
// start of the test.
class SoundKitTest : public StageTest {};

TEST_F(SoundKitTest, ACueSoundsAtTheMomentsItIsGivenAndHoldsItsDuckWhileActive) {
  GameObject* go = object("cue");
  // Switched off before the component goes on, so that the clip, playOnEnable and the duck are set
  // before the first enable.
  go->setActive(false);
  auto* cue = go->addComponent<SoundCue>();
  cue->clip = "audio/fx/blast";
  cue->playOnEnable = true;
  cue->duckWhileActive = "curtain";
  GameObject* other = object("other");
  auto* closing = other->addComponent<SoundCue>();
  closing->clip = "audio/fx/curtain-open";
  closing->playOnDisable = true;
  step();
  EXPECT_EQ(count("audio/fx/blast"), 0) << "inactive: nothing yet";

  go->setActive(true);
  // Read without a step in between: the cue has to sound inside setActive itself, not on the next
  // frame.
  EXPECT_EQ(count("audio/fx/blast"), 1);
  EXPECT_TRUE(Audio::current().ducking("curtain"));
  go->setActive(false);
  EXPECT_FALSE(Audio::current().ducked());
  go->setActive(true);
  EXPECT_EQ(count("audio/fx/blast"), 2) << "every enable, as a pooled effect comes out again";

  EXPECT_EQ(count("audio/fx/curtain-open"), 0);
  other->setActive(false);
  EXPECT_EQ(count("audio/fx/curtain-open"), 1);

  cue->PlaySound("audio/fx/step");  // what an animation event passes
  EXPECT_EQ(count("audio/fx/step"), 1);
  cue->PlaySound("");
  // Two blasts, one curtain-open and one step make 4, so the empty path left no cue under any
  // name.
  EXPECT_EQ(static_cast<int>(Audio::current().cues().size()), 4);
}

TEST_F(SoundKitTest, ARepeatingCueFollowsTheGameClockAndStopsWithItsObject) {
  GameObject* go = object("spin");
  auto* cue = go->addComponent<SoundCue>();
  cue->clip = "audio/fx/boomerang-spin";
  // One second at a period of 0.25 gives 1 / 0.25 = 4 cues.
  cue->repeatSeconds = 0.25f;
  step();
  run(1.0f);
  EXPECT_EQ(count("audio/fx/boomerang-spin"), 4);
  engine::Time::setTimeScale(0);
  run(1.0f);
  EXPECT_EQ(count("audio/fx/boomerang-spin"), 4) << "the pause screen stops the clock";
  // The clock runs again before the object is switched off; otherwise the silence of the last
  // second would prove only that the clock had stopped.
  engine::Time::setTimeScale(1);
  go->setActive(false);
  run(1.0f);
  EXPECT_EQ(count("audio/fx/boomerang-spin"), 4);
}

TEST_F(SoundKitTest, AMovementIsHeardOnceAtItsStartByItsDirection) {
  GameObject* go = world().createGameObject("half", nullptr, true);
  auto* m = go->addComponent<MotionSounds>();
  m->vertical = true;
  m->clipDecrease = "audio/fx/curtain-close";
  m->clipIncrease = "audio/fx/curtain-open";
  engine::RectTransform* rt = go->rectTransform();
  ASSERT_NE(rt, nullptr);
  // Moves by dy and steps once per frame, so that the component sees a steady change from frame to
  // frame rather than a single leap.
  auto moveBy = [&](float dy, int frames) {
    for (int i = 0; i < frames; ++i) {
      rt->setAnchoredPosition({0, rt->anchoredPosition().y + dy});
      step();
    }
  };
  step(2);
  moveBy(-20, 10);
  moveBy(+5, 2);   // an ease that overshoots and comes back: the same movement
  moveBy(0, 2);    // a moment of standing still: still the same movement
  moveBy(-20, 5);
  // Ten still frames end a movement, while the two still frames above, and the two backward ones
  // before them, did not.
  moveBy(0, 10);   // at rest
  moveBy(-20, 5);  // a new movement
  moveBy(0, 10);
  moveBy(+30, 10);
  // The first two -20 runs, with the short stop between them, are one closing; the run after the
  // long rest is the second. The +30 run is the one opening.
  EXPECT_EQ(count("audio/fx/curtain-close"), 2);
  EXPECT_EQ(count("audio/fx/curtain-open"), 1);
  moveBy(0.1f, 20);  // creeping below the threshold is no movement
  EXPECT_EQ(count("audio/fx/curtain-open"), 1);
}

TEST_F(SoundKitTest, TheLevelPagesSlideWithASwishAndTheirScenePlaysTheTitleMusic) {
  world().scenes().loadScene("SelectLevel");
  step(2);
  SelectLevelSceneManager* m = nullptr;
  // The manager is looked up by type under the scene's root objects, so the test does not rest on
  // an object's name.
  for (const auto& root : world().scenes().activeScene().rootObjects())
    if (auto* found = root->getComponentInChildren<SelectLevelSceneManager>(true)) m = found;
  ASSERT_NE(m, nullptr);
  // Ten more frames, so that a slide raised shortly after the scene opens would still be caught by
  // the zero below.
  step(10);
  EXPECT_EQ(count("audio/fx/page"), 0) << "opening the pages is no slide";
  EXPECT_EQ(Audio::current().musicPath(), "audio/music/title");
  m->ButtonR();
  run(1.0f);
  EXPECT_EQ(count("audio/fx/page"), 1);
  m->ButtonL();
  run(1.0f);
  EXPECT_EQ(count("audio/fx/page"), 2);
}

TEST_F(SoundKitTest, BoundButtonsClickAndBareOnesDoNot) {
  object("ui")->addComponent<UiSounds>();
  GameObject* bound = object("bound");
  auto* b = bound->addComponent<engine::Button>();
  int pressed = 0;
  // The listener is what makes this button a bound one. Its own count shows that the listener
  // still runs alongside the click sound.
  b->addListener([&] { ++pressed; });
  GameObject* bare = object("bare");
  auto* plain = bare->addComponent<engine::Button>();
  step();
  b->press();
  plain->press();
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(count("audio/fx/button"), 1);
  b->interactable = false;
  b->press();
  EXPECT_EQ(count("audio/fx/button"), 1) << "a button that takes no click makes none";
}

TEST_F(SoundKitTest, AFullScreenAdDucksTheSoundUntilItCloses) {
  UiSounds::FullScreenAdOpened();
  EXPECT_TRUE(Audio::current().ducking(UiSounds::adDuckReason));
  UiSounds::FullScreenAdClosed();
  // The second close finds no ad open and must leave the duck released.
  UiSounds::FullScreenAdClosed();
  EXPECT_FALSE(Audio::current().ducked());
}

TEST_F(SoundKitTest, SettingsStartAtTheirDefaultsAndAreKeptAndHeardAtOnce) {
  // Stored preferences would hide the defaults, so they are wiped before apply() hands the levels
  // to the audio. Levels 6 and 9 out of 10 are heard as 0.6 and 0.9.
  engine::PlayerPrefs::deleteAll();
  SoundSettings::apply();
  Audio& audio = Audio::current();
  EXPECT_FLOAT_EQ(audio.volume(VolumeGroup::Music), 0.6f);
  EXPECT_FLOAT_EQ(audio.volume(VolumeGroup::Effects), 0.9f);
  EXPECT_FALSE(audio.muted(VolumeGroup::Music));

  auto* panel = object("panel")->addComponent<SoundSettings>();
  // From 6, fifteen presses would reach 21; the level is held at 10, which is volume 1.0.
  for (int i = 0; i < 15; ++i) panel->ButtonMusicUp();  // stops at the top
  panel->ButtonEffectsDown();
  // Muting is kept apart from the level: the effects still read 9 - 1 = 8, volume 0.8, while they
  // are muted.
  panel->ButtonEffectsMute();
  EXPECT_FLOAT_EQ(audio.volume(VolumeGroup::Music), 1.0f);
  EXPECT_FLOAT_EQ(audio.volume(VolumeGroup::Effects), 0.8f);
  EXPECT_TRUE(audio.muted(VolumeGroup::Effects));
  EXPECT_EQ(engine::PlayerPrefs::getInt(SoundSettings::keyMusicLevel), 10);
  EXPECT_EQ(engine::PlayerPrefs::getInt(SoundSettings::keyEffectsLevel), 8);
  EXPECT_EQ(engine::PlayerPrefs::getInt(SoundSettings::keyEffectsMute), 1);

  // A fresh world (the next start of the game) reads them back before anything plays.
  freshGame();
  // No call to apply() here: adding the component has to be enough to bring the saved settings to
  // the new world's audio.
  object("boot")->addComponent<SoundSettings>();
  EXPECT_FLOAT_EQ(Audio::current().volume(VolumeGroup::Music), 1.0f);
  EXPECT_TRUE(Audio::current().muted(VolumeGroup::Effects));

  // Both ends of 0 to 10 are valid. A value outside falls back to the default instead of the
  // nearest end, so 11 reads as 6 and not as 10.
  struct Case {
    int stored;
    int read;
  } cases[] = {{0, 0}, {10, 10}, {11, SoundSettings::defaultMusicLevel}, {-1, SoundSettings::defaultMusicLevel}};
  for (const Case& c : cases) {
    engine::PlayerPrefs::setInt(SoundSettings::keyMusicLevel, c.stored);
    EXPECT_EQ(SoundSettings::musicLevel(), c.read) << c.stored;
  }
  EXPECT_TRUE(log().contains("SoundSettings: SoundMusicLevel = 11 is not 0 to 10; 6 is used"));
}

}  // namespace
}  // namespace stage_test
