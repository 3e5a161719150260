/*
 * Plays the stage's sound effects, partly from event handlers and partly by comparing values once
 * a frame. OnEnable takes the present bomb and star counts as its baseline and subscribes four
 * handlers, which OnDisable removes again. The gold handler carries a streak from one pickup to
 * the next and turns it into a pitch, while bombs and stars are heard as the difference between a
 * remembered count and the current one.
 */
#include "game/robotgame/src/sound/StageSounds.hpp"

#include <cmath>

#include "engine/audio/Audio.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/World.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/robotgame/src/marvokPlatform/PlayerRobot.hpp"
#include "game/robotgame/src/robotGameUI/Start3Bar.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"

GRENDIVAR_DEFINE_COMPONENT(StageSounds, engine::Behaviour)

void StageSounds::declare(engine::TypeBuilder<StageSounds>& t) { GRENDIVAR_FIELDS(t, bar, goldStreakSeconds, goldStreakMax); }

namespace {
// Every sound this component plays; named to the audio when it comes up.
constexpr const char* kClips[] = {"audio/fx/gold", "audio/fx/out-of-hearts", "audio/fx/hurt", "audio/fx/bomb-throw",
                                  "audio/fx/pickup", "audio/fx/boomerang-catch", "audio/fx/star"};

void play(const char* clip, float volume = 1, float pitch = 1, float jitter = 0) {
  engine::EffectOptions o;
  o.volume = volume;
  o.pitch = pitch;
  o.pitchJitter = jitter;
  engine::Audio::current().playEffect(clip, o);
}
}  // namespace

// The streak is clamped to 0..maxSemitones before the conversion: with a maximum of 12, streak 3
// gives 2^(3/12), about 1.19, and streak 15 gives 2.0.
float StageSounds::goldPitch(int streak, int maxSemitones) {
  const int steps = std::max(0, std::min(streak, maxSemitones));
  return std::pow(2.0f, static_cast<float>(steps) / 12.0f);
}

void StageSounds::OnEnable() {
  GameEvent::OnPlayerGotGold.add(this, &StageSounds::OnPlayerGotGold);
  GameEvent::OnPlayerHited.add(this, &StageSounds::OnPlayerHited);
  GameEvent::OnUpdateUI.add(this, &StageSounds::OnUpdateUI);
  GameEventRobotGame::OnBoomerangEnd.add(this, &StageSounds::OnBoomerangEnd);
  // Without this baseline, bombs already held would sound like a pickup at the first OnUpdateUI.
  bombsSeen_ = GameData::bombCount;
  if (Start3Bar* b = bar.get()) starsSeen_ = b->star;
  for (const char* clip : kClips) engine::Audio::current().expectEffect(clip);
}

void StageSounds::OnDisable() {
  GameEvent::OnPlayerGotGold.remove(this, &StageSounds::OnPlayerGotGold);
  GameEvent::OnPlayerHited.remove(this, &StageSounds::OnPlayerHited);
  GameEvent::OnUpdateUI.remove(this, &StageSounds::OnUpdateUI);
  GameEventRobotGame::OnBoomerangEnd.remove(this, &StageSounds::OnBoomerangEnd);
}

void StageSounds::OnPlayerGotGold(engine::Object*, engine::EventArgs&) {
  const double now = engine::World::current().time().time;
  // The window runs from the previous piece, not from the start of the streak. With 0.6 seconds,
  // pieces at 0, 0.5, 1.0 and 1.7 give streaks 0, 1, 2 and 0.
  goldStreak_ = now - lastGold_ <= goldStreakSeconds + 1e-6 ? goldStreak_ + 1 : 0;
  lastGold_ = now;
  play("audio/fx/gold", 1, goldPitch(goldStreak_, goldStreakMax));
}

void StageSounds::OnPlayerHited(engine::Object* sender, engine::EventArgs&) {
  // A sender that is not a PlayerRobot gives null here and gets the ordinary hurt sound.
  const auto* robot = dynamic_cast<PlayerRobot*>(sender);
  if (robot && robot->HP <= 0)
    play("audio/fx/out-of-hearts");
  else
    play("audio/fx/hurt", 1, 1, 0.05f);
}

void StageSounds::OnUpdateUI(engine::Object*, engine::EventArgs&) {
  if (GameData::bombCount < bombsSeen_) play("audio/fx/bomb-throw", 0.9f, 1, 0.05f);
  if (GameData::bombCount > bombsSeen_) play("audio/fx/pickup");
  bombsSeen_ = GameData::bombCount;
}

void StageSounds::OnBoomerangEnd(engine::Object*, engine::EventArgs&) { play("audio/fx/boomerang-catch", 0.5f, 1, 0.04f); }

void StageSounds::LateUpdate() {
  // Takes over changes that came without an OnUpdateUI, so they stay silent instead of sounding at
  // a later, unrelated event.
  bombsSeen_ = GameData::bombCount;
  Start3Bar* b = bar.get();
  if (!b) return;
  // Lit stars stay lit; a fresh level starts again from none.
  if (b->star < starsSeen_) starsSeen_ = b->star;
  // One sound per newly lit star: a jump from 0 to 3 plays three in this call, at 0, 2 and 4
  // semitones (pitch 1, about 1.12 and about 1.26).
  while (starsSeen_ < b->star) {
    ++starsSeen_;
    play("audio/fx/star", 0.9f, std::pow(2.0f, static_cast<float>(2 * (starsSeen_ - 1)) / 12.0f));
  }
}
