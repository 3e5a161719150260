#include "game/robotgame/src/robotGameUI/uiPauseScreen.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Application.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/core/data/GameData.hpp"

GRENDIVAR_DEFINE_COMPONENT(uiPauseScreen, engine::Behaviour)

void uiPauseScreen::declare(engine::TypeBuilder<uiPauseScreen>& t) {
  GRENDIVAR_FIELDS(t, panel, isOpen);
  t.method("ButtonPause", &uiPauseScreen::ButtonPause)
   .method("ButtonResume", &uiPauseScreen::ButtonResume)
   .method("ButtonRestart", &uiPauseScreen::ButtonRestart);
}

void uiPauseScreen::ButtonPause() {
  if (isOpen || GameData::pause) return;
  engine::Log::info("uiPauseScreen.ButtonPause()");
  isOpen = true;
  toggledFrame_ = engine::Time::frameCount();
  GameData::pause = true;
  engine::Time::setTimeScale(0);
  if (engine::GameObject* p = panel.get()) p->setActive(true);
}

void uiPauseScreen::ButtonResume() {
  if (!isOpen) return;
  engine::Log::info("uiPauseScreen.ButtonResume()");
  isOpen = false;
  toggledFrame_ = engine::Time::frameCount();
  if (engine::GameObject* p = panel.get()) p->setActive(false);
  engine::Time::setTimeScale(1);
  GameData::pause = false;
}

void uiPauseScreen::ButtonRestart() {
  // The curtain runs on scaled time: the clock must be going again first.
  engine::Time::setTimeScale(1);
  GameManager::ButtonPlayAgain();
}

void uiPauseScreen::Awake() {
  actions_ = std::make_unique<VantrelInputAction>();
  actions_->GamePlay().Enable();
}

void uiPauseScreen::Update() {
  // A player who looks away finds the level waiting for them.
  if (!engine::Application::isFocused()) {
    if (!isOpen && !GameData::pause) {
      ButtonPause();
      engine::Log::info("uiPauseScreen: paused, the window lost the player");
    }
    return;
  }
  const engine::InputAction* pause = actions_ ? actions_->GamePlay().Pause() : nullptr;
  if (!pause || !pause->wasPressedThisFrame()) return;
  // Escape on the open screen is also its back button (FocusGroup): one press, one change.
  if (toggledFrame_ == engine::Time::frameCount()) return;
  if (isOpen)
    ButtonResume();
  else
    ButtonPause();
}

void uiPauseScreen::OnDestroy() {
  // Leaving the level from the pause screen must not leave the clock stopped.
  if (isOpen) engine::Time::setTimeScale(1);
}
