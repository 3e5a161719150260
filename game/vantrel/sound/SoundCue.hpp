// A sound that content puts on an object: played when the object is enabled
// (an effect taken from the pool, a panel that opens), when it is disabled,
// again and again while it is enabled (a spinning boomerang), or when an
// animation event or a button binding calls Play / PlaySound. It can also
// hold a ducking reason while its object is active (the curtain) and stop
// the music as it plays (a jingle that ends a level).
//
// It only listens and plays: nothing of the game reads it, so putting one on
// an object never changes how the game plays.
#pragma once

#include <string>

#include "engine/schedule/Behaviour.hpp"

class SoundCue : public engine::Behaviour {
  GRENDIVAR_COMPONENT(SoundCue)

 public:
  std::string clip;            // resource path, "audio/fx/blast"
  float volume = 1;
  float pitch = 1;
  float pitchJitter = 0;       // each play varies the pitch by up to this share
  int maxVoices = 4;
  bool playOnEnable = false;
  bool playOnDisable = false;
  float repeatSeconds = 0;     // above 0: played again every so many seconds of game time while enabled
  std::string duckWhileActive; // a ducking reason held while the object is active ("curtain")
  bool stopMusic = false;      // the music fades out when the cue plays

  void Play();
  void PlaySound(const std::string& path);
  // Names to the audio every sound this cue may play: its clip and the
  // sounds its object's animation events pass to PlaySound. Awake does it;
  // a pool that makes the cue's object asleep calls it itself, so the
  // object's first play in mid-level allocates nothing.
  void expectSounds();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void declare(engine::TypeBuilder<SoundCue>& t);

 private:
  float sinceLast_ = 0;
};
