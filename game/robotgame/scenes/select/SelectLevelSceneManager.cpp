#include "game/robotgame/scenes/select/SelectLevelSceneManager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/schedule/Tween.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/ui/focus/FocusGroup.hpp"

GRENDIVAR_DEFINE_COMPONENT(SelectLevelSceneManager, engine::Behaviour)

int SelectLevelSceneManager::_currentPage;  // starts at 1: reset()

namespace {
const engine::StaticReset resetSelectLevelSceneManager(&SelectLevelSceneManager::reset);
}  // namespace

void SelectLevelSceneManager::declare(engine::TypeBuilder<SelectLevelSceneManager>& t) {
  GRENDIVAR_FIELDS(t, loaderSelectLevelIcons, listSelectLevelIcon, listLevelSprites, buttonL, buttonR,
                   listPageBG, page, textTotalScore, _pageMax, _pageWidth);
  t.method("ButtonL", &SelectLevelSceneManager::ButtonL)
   .method("ButtonR", &SelectLevelSceneManager::ButtonR)
   .method("updateShow", &SelectLevelSceneManager::updateShow);
}

void SelectLevelSceneManager::Start() {
  GameData::pause = false;
  // Pages opened without the title first (a developer start) still show the
  // saved progress.
  if (!GameData::data) GameData::LoadData();
  for (size_t i = 0; i < listSelectLevelIcon.size(); ++i) {
    uiSelectLevelIcon* icon = listSelectLevelIcon[i].get();
    if (!icon) continue;
    if (icon->imageButton && i < listLevelSprites.size()) icon->imageButton->sprite = listLevelSprites[i];
    icon->init(static_cast<int>(i) + 1);
  }
  if (engine::Text* t = textTotalScore.get())
    t->text = std::to_string(GameData::data ? GameData::data->GetTotalScore() : 0);
  // A scene with fewer pages than the one the player left still opens on a page it has.
  _currentPage = std::clamp(_currentPage, 1, std::max(1, _pageMax));
  updateShow();
  focusNextLevel();
}

void SelectLevelSceneManager::focusNextLevel() {
  FocusGroup* group = nullptr;
  for (engine::GameObject* o = loaderSelectLevelIcons.get(); o && !group; o = o->parent()) group = o->getComponent<FocusGroup>();
  if (!group) return;
  // The level to play next: the highest unlocked one (the workshop on a fresh save).
  const int next = GameData::data ? GameData::data->levelUnlock : 0;
  uiSelectLevelIcon* target = nullptr;
  if (next == 0) {
    for (uiSelectLevelIcon* icon : group->gameObject().getComponentsInChildren<uiSelectLevelIcon>(false))
      if (icon->_level == 0) target = icon;
  } else {
    // On the page shown; when it is on another page, the first level of this one.
    const int perPage = std::max(1, static_cast<int>(listSelectLevelIcon.size()) / std::max(1, _pageMax));
    int index = std::min(next, static_cast<int>(listSelectLevelIcon.size())) - 1;
    if (index / perPage != _currentPage - 1) index = (_currentPage - 1) * perPage;
    if (index >= 0 && static_cast<size_t>(index) < listSelectLevelIcon.size()) target = listSelectLevelIcon[static_cast<size_t>(index)].get();
  }
  if (!target) return;
  if (engine::GameObject* button = target->gameObject().findChild("Button")) group->firstFocus = button;
}

void SelectLevelSceneManager::ButtonL() {
  _currentPage = std::max(1, _currentPage - 1);
  updateShow();
}

void SelectLevelSceneManager::ButtonR() {
  _currentPage = std::min(std::max(1, _pageMax), _currentPage + 1);
  updateShow();
}

void SelectLevelSceneManager::updateShow() {
  if (buttonL) buttonL->setActive(_currentPage > 1);
  if (buttonR) buttonR->setActive(_currentPage < _pageMax);
  const size_t marker = static_cast<size_t>(std::max(0, _currentPage - 1));
  if (page && marker < listPageBG.size() && listPageBG[marker]) {
    engine::RectTransform* to = page->rectTransform();
    engine::RectTransform* from = listPageBG[marker]->rectTransform();
    if (to && from) to->setAnchoredPosition3D(from->anchoredPosition3D());
  }
  engine::RectTransform* strip = loaderSelectLevelIcons ? loaderSelectLevelIcons->rectTransform() : nullptr;
  if (!strip) return;
  // A quick second tap takes over from the slide under way instead of
  // fighting it.
  engine::Tweens::kill(static_cast<engine::Transform*>(strip));
  engine::Tweens::anchorPos3D(*strip, {-_pageWidth * static_cast<float>(_currentPage - 1), 0, 0}, kSlideTime)
      .setEase(engine::Ease::OutBack)
      .setSnapping(false);
}
