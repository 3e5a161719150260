#include "game/robotgame/src/robotGameUI/uiPauseScreen.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Keyboard.hpp"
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
  isOpen = true;
  GameData::pause = true;
  engine::Time::setTimeScale(0);
  if (engine::GameObject* p = panel.get()) p->setActive(true);
}

void uiPauseScreen::ButtonResume() {
  if (!isOpen) return;
  isOpen = false;
  if (engine::GameObject* p = panel.get()) p->setActive(false);
  engine::Time::setTimeScale(1);
  GameData::pause = false;
}

void uiPauseScreen::ButtonRestart() {
  // The curtain runs on scaled time: the clock must be going again first.
  engine::Time::setTimeScale(1);
  GameManager::ButtonPlayAgain();
}

void uiPauseScreen::Update() {
  engine::Keyboard* keyboard = engine::Keyboard::current();
  if (!keyboard || !keyboard->wasPressedThisFrame(engine::Key::Escape)) return;
  if (isOpen)
    ButtonResume();
  else
    ButtonPause();
}

void uiPauseScreen::OnDestroy() {
  // Leaving the level from the pause screen must not leave the clock stopped.
  if (isOpen) engine::Time::setTimeScale(1);
}
