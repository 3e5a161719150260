/*
 * Turns the player's progress into the look of one icon. init finds the lock and button among the
 * children, compares the level with the record, and sets the lock, the picture's material, the
 * button and the stars to match. The level it stores is what ButtonSelect later publishes in
 * GameData::levelCurrent, which is set before the GameManager call.
 */
#include "game/robotgame/src/robotGameUI/select/uiSelectLevelIcon.hpp"

#include "engine/core/FieldCodec.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/debug/GameDebug.hpp"

GRENDIVAR_DEFINE_COMPONENT(uiSelectLevelIcon, engine::Behaviour)

void uiSelectLevelIcon::declare(engine::TypeBuilder<uiSelectLevelIcon>& t) {
  GRENDIVAR_FIELDS(t, imgLock, button, imageButton, materialGray, listStart, loaderStart, _level);
  t.method("ButtonSelect", &uiSelectLevelIcon::ButtonSelect);
}

void uiSelectLevelIcon::init(int __level) {
  _level = __level;
  for (const auto& child : gameObject().children()) {
    if (child->name() == "ImageLock") {
      imgLock = child.get();
      // The lock must not swallow taps meant for the picture below it.
      if (auto* img = child->getComponent<engine::Image>()) img->raycastTarget = false;
    } else if (child->name() == "Button") {
      button = child->getComponent<engine::Button>();
    }
  }

  const GameDataRobotGame* record = GameData::data.get();
  const bool unlockAll = GameDebug::instance && GameDebug::instance->isUnlockAllLevel;
  const int unlocked = record ? record->levelUnlock : 0;
  // With levelUnlock at 3, levels 0 to 3 are open and 4 is locked. A missing record counts as 0,
  // so level 0 stays open even then.
  locked_ = unlocked < _level && !unlockAll;

  engine::Button* b = button.get();
  engine::Graphic* picture = nullptr;
  if (b) picture = b->targetGraphic ? b->targetGraphic.get() : b->getComponent<engine::Graphic>();
  if (imgLock) imgLock->setActive(locked_);
  if (picture) picture->material = locked_ ? materialGray : nullptr;
  if (b) b->interactable = !locked_;
  if (loaderStart) loaderStart->setActive(!locked_);
  // The holder of the stars is already hidden for a locked level, so the single stars need no
  // update.
  if (locked_) return;

  int stars = 0;
  // A level beyond the end of the list has no result yet and shows no stars. With 2 stars,
  // pictures 0 and 1 are switched on and picture 2 off.
  if (record && _level >= 0 && static_cast<size_t>(_level) < record->listStartLevel.size())
    stars = record->listStartLevel[static_cast<size_t>(_level)];
  for (size_t k = 0; k < listStart.size(); ++k)
    if (engine::GameObject* star = listStart[k].get()) star->setActive(static_cast<int>(k) < stars);
}

void uiSelectLevelIcon::ButtonSelect() {
  GameData::levelCurrent = _level;
  GameManager::ButtonLevelSelectInSelectLevelScene();
}
