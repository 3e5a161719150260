/*
 * Derives the robot's sounds from its state instead of from calls: LateUpdate compares timers, the
 * switch phase and ground contact with the values kept from the frame before. OnEnable sets those
 * values to the current state, so that coming up makes no sound by itself. Only the nail sound
 * comes straight from a physics callback.
 */
#include "game/robotgame/src/sound/RobotSounds.hpp"

#include <algorithm>

#include "engine/audio/Audio.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/robotgame/src/marvokPlatform/PlayerRobot.hpp"
#include "game/robotgame/src/marvokPlatform/platform/PlaneSwitch.hpp"
#include "game/robotgame/src/marvokPlatform/stage/PlatformLevelInfo.hpp"
#include "game/vantrel/core/data/GameData.hpp"

GRENDIVAR_DEFINE_COMPONENT(RobotSounds, engine::Behaviour)

void RobotSounds::declare(engine::TypeBuilder<RobotSounds>& t) { GRENDIVAR_FIELDS(t, landAfterSeconds); }

namespace {
// Every sound this component plays; named to the audio when it comes up.
constexpr const char* kClips[] = {"audio/fx/jump", "audio/fx/spring", "audio/fx/switch", "audio/fx/land",
                                  "audio/fx/nail"};

void play(const char* clip, float volume = 1, float jitter = 0.04f) {
  engine::EffectOptions o;
  o.volume = volume;
  o.pitchJitter = jitter;
  engine::Audio::current().playEffect(clip, o);
}

// The switch phase is shared by the whole game and may change in a level that has nothing to
// switch; this check keeps such a level quiet.
bool levelHasSwitches() {
  PlatformLevelInfo* level = PlatformLevelInfo::current.get();
  return level && level->gameObject().getComponentInChildren<PlaneSwitch>(true) != nullptr;
}
}  // namespace

void RobotSounds::OnEnable() {
  if (const PlayerRobot* r = getComponent<PlayerRobot>()) {
    jumpTimer_ = r->jumpTimeJS;
    springTimer_ = r->springTimeJS;
    onGround_ = r->isOnGround;
  }
  airborne_ = 0;
  switchPhase_ = PlaneSwitch::switchID;
  // Names the clips ahead of their first use; a clip newly played here belongs in kClips too.
  for (const char* clip : kClips) engine::Audio::current().expectEffect(clip);
}

void RobotSounds::LateUpdate() {
  const PlayerRobot* r = getComponent<PlayerRobot>();
  if (!r) return;
  // The cool-downs are set to their full length at the moment of the act
  // and only count down afterwards, so a rise is the act itself.
  if (r->jumpTimeJS > jumpTimer_ + 1e-6f) play("audio/fx/jump", 0.9f);
  if (r->springTimeJS > springTimer_ + 1e-6f) play("audio/fx/spring", 1, 0.02f);
  // Updated before the pause check below, so a timer that changed during a pause is not taken for
  // a new act afterwards.
  jumpTimer_ = r->jumpTimeJS;
  springTimer_ = r->springTimeJS;

  if (PlaneSwitch::switchID != switchPhase_) {
    // Stored even when no sound follows, so each change is looked at once and the search through
    // the level's children is not repeated every frame.
    switchPhase_ = PlaneSwitch::switchID;
    if (levelHasSwitches()) play("audio/fx/switch", 0.8f);
  }

  if (GameData::pause) return;  // the robot's ground probe stands still too
  // Time in the air adds up only while off the ground, and a landing is the first grounded frame
  // after it. Contact lost for less than landAfterSeconds makes no sound.
  if (!r->isOnGround) {
    airborne_ += engine::Time::deltaTime();
  } else if (!onGround_ && airborne_ >= landAfterSeconds) {
    // Longer falls land louder: 0.5 seconds gives 0.4 + 0.3 = 0.7, and from 1 second on the volume
    // stays at 1.
    play("audio/fx/land", std::clamp(0.4f + airborne_ * 0.6f, 0.4f, 1.0f));
  }
  // Reset only after the landing test, which still needs the length of the fall.
  if (r->isOnGround) airborne_ = 0;
  onGround_ = r->isOnGround;
}

void RobotSounds::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().tag() == "DangerPlatformPlayer") play("audio/fx/nail", 1, 0.03f);
}
