// The platform stage's sounds that follow the game's buses and its HUD: gold
// (each piece picked up soon after the last climbs a semitone, up to an
// octave, so a quick streak rises), the robot's hurt and its last heart, a
// bomb thrown and a bomb packet picked up (OnUpdateUI, told apart by the
// bomb count), the boomerang caught, and the HUD's stars as they light up
// (each a step higher). Reaching the end point is heard as the completion
// jingle (the panel's SoundCue) or the toast that says what is missing.
//
// It lives in the "PlatformGameLevel" scene and only listens: it subscribes
// while enabled like every handler of the buses, after the game's own
// handlers have done their work it reads what they left.
#pragma once

#include <string>

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/schedule/Event.hpp"

class Start3Bar;

class StageSounds : public engine::Behaviour {
  GRENDIVAR_COMPONENT(StageSounds)

 public:
  engine::Ref<Start3Bar> bar;  // the HUD's star bar
  float goldStreakSeconds = 0.6f;
  int goldStreakMax = 12;      // semitones

  void OnPlayerGotGold(engine::Object* sender, engine::EventArgs& e);
  void OnPlayerHited(engine::Object* sender, engine::EventArgs& e);
  void OnUpdateUI(engine::Object* sender, engine::EventArgs& e);
  void OnBoomerangEnd(engine::Object* sender, engine::EventArgs& e);

  // The pitch of the gold sound for a streak of `streak` quick pieces (0 is
  // the first piece): a semitone higher each, never more than `maxSemitones`.
  static float goldPitch(int streak, int maxSemitones);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  static void declare(engine::TypeBuilder<StageSounds>& t);

 private:
  double lastGold_ = -1e9;
  int goldStreak_ = 0;
  int bombsSeen_ = 0;
  int starsSeen_ = 0;
};
