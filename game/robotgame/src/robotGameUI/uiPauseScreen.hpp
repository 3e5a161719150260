// The stage's pause screen. The pause button (or Escape) opens it while the
// level is being played; it stops the game outright (GameData.pause and a
// time scale of 0, so bullets, platforms and effects hold still too) until
// it is closed again. Its way back to the title is the flow controller's
// ButtonMainPauseScreen, which sets the time scale back to 1 itself.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

class uiPauseScreen : public engine::Behaviour {
  GRENDIVAR_COMPONENT(uiPauseScreen)

 public:
  engine::Ref<engine::GameObject> panel;  // the pause screen itself, hidden while playing
  bool isOpen = false;

  // Opens the pause screen, unless the game is already paused (set-up,
  // intro banner, death, completion) or the screen is open.
  void ButtonPause();
  // Closes it and lets the game go on.
  void ButtonResume();
  // Plays the level again from its start.
  void ButtonRestart();

  void Update() override;
  void OnDestroy() override;

  static void declare(engine::TypeBuilder<uiPauseScreen>& t);
};
