// The level pages: the levels' icons on a horizontal strip of pages that the
// player pages through with two arrows (the strip slides with a small
// overshoot), a highlight on the current page's marker, and the total score.
// The page shown is kept for the whole run, so the pages reopen where the
// player left them.
#pragma once

#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Text.hpp"
#include "game/robotgame/src/robotGameUI/select/uiSelectLevelIcon.hpp"

class SelectLevelSceneManager : public engine::Behaviour {
  GRENDIVAR_COMPONENT(SelectLevelSceneManager)

 public:
  static constexpr float kSlideTime = 0.25f;

  engine::Ref<engine::GameObject> loaderSelectLevelIcons;        // the strip that holds all icons
  std::vector<engine::Ref<uiSelectLevelIcon>> listSelectLevelIcon;  // in level order: levels 1, 2, 3...
  std::vector<const engine::Sprite*> listLevelSprites;           // each icon's picture, same order
  engine::Ref<engine::GameObject> buttonL;
  engine::Ref<engine::GameObject> buttonR;
  std::vector<engine::Ref<engine::GameObject>> listPageBG;       // one marker per page
  engine::Ref<engine::GameObject> page;                          // the highlight on the current marker
  engine::Ref<engine::Text> textTotalScore;

  // The page shown, 1 to _pageMax; outlives the scene.
  static int _currentPage;
  int _pageMax = 3;
  float _pageWidth = 2000;

  // Page arrows: one page left or right, never past the first or last.
  void ButtonL();
  void ButtonR();
  // Shows the current page: the arrows of open directions, the highlight,
  // and the strip sliding to (-_pageWidth * (_currentPage - 1), 0, 0).
  void updateShow();

  void Start() override;
  static void declare(engine::TypeBuilder<SelectLevelSceneManager>& t);
  // Keys and the pad start on the level to play next (FocusGroup).
  void focusNextLevel();
  static void reset() { _currentPage = 1; }
};
