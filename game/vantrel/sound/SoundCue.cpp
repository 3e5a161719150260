/*
 * Turns enable, disable, repeat and event triggers into calls of PlaySound, which passes the cue's
 * settings to the audio and restarts the repeat clock. Awake announces the possible sounds
 * beforehand through expectSounds. The ducking reason is taken in OnEnable and released in
 * OnDisable.
 */
#include "game/vantrel/sound/SoundCue.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

GRENDIVAR_DEFINE_COMPONENT(SoundCue, engine::Behaviour)

void SoundCue::declare(engine::TypeBuilder<SoundCue>& t) {
  GRENDIVAR_FIELDS(t, clip, volume, pitch, pitchJitter, maxVoices, playOnEnable, playOnDisable, repeatSeconds,
                   duckWhileActive, stopMusic);
  t.method("Play", &SoundCue::Play).method("PlaySound", &SoundCue::PlaySound);
}

void SoundCue::Play() { PlaySound(clip); }

void SoundCue::expectSounds() {
  engine::Audio& audio = engine::Audio::current();
  if (!clip.empty()) audio.expectEffect(clip);
  const engine::Animator* animator = getComponent<engine::Animator>();
  const engine::AnimatorController* controller = animator ? animator->controller() : nullptr;
  if (!controller) return;
  // Only PlaySound events carry a path of their own; Play uses clip, announced above.
  for (const auto& c : controller->clips())
    for (const auto& e : c.events)
      if (e.function == "PlaySound" && !e.text.empty()) audio.expectEffect(e.text);
}

void SoundCue::Awake() { expectSounds(); }

void SoundCue::PlaySound(const std::string& path) {
  // An empty path leaves the music and the repeat clock alone too.
  if (path.empty()) return;
  engine::Audio& audio = engine::Audio::current();
  if (stopMusic) audio.stopMusic(0.3f);
  engine::EffectOptions o;
  o.volume = volume;
  o.pitch = pitch;
  o.pitchJitter = pitchJitter;
  o.maxVoices = maxVoices;
  audio.playEffect(path, o);
  sinceLast_ = 0;
}

void SoundCue::OnEnable() {
  if (!duckWhileActive.empty()) engine::Audio::current().duck(duckWhileActive, true);
  if (playOnEnable) Play();
}

void SoundCue::OnDisable() {
  // A world going away or a scene being unloaded is not something to hear.
  if (engine::World::current().isTearingDown()) return;
  if (!duckWhileActive.empty()) engine::Audio::current().duck(duckWhileActive, false);
  if (playOnDisable) Play();
}

void SoundCue::Update() {
  if (repeatSeconds <= 0) return;
  sinceLast_ += engine::Time::deltaTime();
  // The small margin absorbs float rounding in the summed frame times. Play resets the sum to
  // zero, so overshoot is dropped: 0.5 seconds at 0.2 a frame sounds every 0.6.
  if (sinceLast_ + 1e-6f >= repeatSeconds) Play();
}
