// The stage's pause screen. The pause button, Escape or the pad's Start (the
// action map's "Pause") opens it while the level is being played, and so
// does the window losing the player's attention (another window takes the
// focus, or it is minimised): then it opens as soon as the level can be
// paused and stays open until the player closes it. It stops the game outright (GameData.pause and a
// time scale of 0, so bullets, platforms and effects hold still too) until
// it is closed again. Its way back to the title is the flow controller's
// ButtonMainPauseScreen, which sets the time scale back to 1 itself.
#pragma once

#include <memory>

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "game/vantrel/input/VantrelInputAction.hpp"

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

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void declare(engine::TypeBuilder<uiPauseScreen>& t);

 private:
  std::unique_ptr<VantrelInputAction> actions_;
  int toggledFrame_ = -1;
};
