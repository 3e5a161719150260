// The player's sound settings, kept in the preference store: the music and
// the effects each have a level of 0 to 10 and a mute. A fresh game starts
// with music at 6 and effects at 9, both on. `apply` hands them to the
// audio; the component does it as its object wakes (it sits on the flow
// controller in the first scene, so the levels hold from the first frame).
//
// The settings panel's rows call the Button operations; each change is
// stored at once and heard at once (the button's own click comes after the
// change, so it sounds at the level just chosen).
#pragma once

#include <string>

#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Text.hpp"

class SoundSettings : public engine::Behaviour {
  GRENDIVAR_COMPONENT(SoundSettings)

 public:
  static constexpr const char* keyMusicLevel = "SoundMusicLevel";
  static constexpr const char* keyEffectsLevel = "SoundEffectsLevel";
  static constexpr const char* keyMusicMute = "SoundMusicMute";
  static constexpr const char* keyEffectsMute = "SoundEffectsMute";
  static constexpr int maxLevel = 10;
  static constexpr int defaultMusicLevel = 6;
  static constexpr int defaultEffectsLevel = 9;

  // Shown by the panel's rows, when set: "6" or the muted word.
  engine::Ref<engine::Text> textMusic;
  engine::Ref<engine::Text> textEffects;

  static int musicLevel();
  static int effectsLevel();
  static bool musicMuted();
  static bool effectsMuted();
  // Stores a level (clamped to 0..maxLevel) or a mute and applies it.
  static void setMusicLevel(int level);
  static void setEffectsLevel(int level);
  static void setMusicMuted(bool muted);
  static void setEffectsMuted(bool muted);
  // Hands the stored settings to the current world's audio.
  static void apply();

  void ButtonMusicDown();
  void ButtonMusicUp();
  void ButtonMusicMute();
  void ButtonEffectsDown();
  void ButtonEffectsUp();
  void ButtonEffectsMute();
  // Writes the current settings into the two texts.
  void refresh();

  void Awake() override;
  void OnEnable() override;

  static void declare(engine::TypeBuilder<SoundSettings>& t);

};
