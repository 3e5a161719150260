// The interface's own sounds, from one place in the first scene: a click for
// every button press (engine::Button's press observers), and the two calls
// the ad layer makes around a full-screen ad, which duck the game's sound
// while the ad is up.
#pragma once

#include <string>

#include "engine/schedule/Behaviour.hpp"

class UiSounds : public engine::Behaviour {
  GRENDIVAR_COMPONENT(UiSounds)

 public:
  std::string clickClip = "audio/fx/button";
  float clickVolume = 0.8f;

  // For the ad layer (or the flow): a full-screen ad has opened / closed.
  // Safe to call in any order and any number of times.
  static void FullScreenAdOpened();
  static void FullScreenAdClosed();
  static constexpr const char* adDuckReason = "interstitial";

  void OnEnable() override;
  void OnDisable() override;

  static void declare(engine::TypeBuilder<UiSounds>& t);

 private:
  int observer_ = 0;
};
