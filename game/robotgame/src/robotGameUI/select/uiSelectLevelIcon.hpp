// One level's icon on the level pages: its picture, a lock (grey, not
// clickable) while the level is locked, or its best stars (0 to 3) once it
// is open. Tapping an open icon selects its level and opens it. An icon that
// no page manager initialises keeps level 0 and opens the assembly board.
#pragma once

#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

class uiSelectLevelIcon : public engine::Behaviour {
  GRENDIVAR_COMPONENT(uiSelectLevelIcon)

 public:
  engine::Ref<engine::GameObject> imgLock;  // the child "ImageLock", found by init
  engine::Ref<engine::Button> button;       // the child "Button", found by init
  engine::Ref<engine::Image> imageButton;   // the icon's picture
  const engine::Material* materialGray = nullptr;
  std::vector<engine::Ref<engine::GameObject>> listStart;  // the three star pictures
  engine::Ref<engine::GameObject> loaderStart;             // the holder of the stars
  int _level = 0;

  // Sets the icon's level and its look from the progress record and the
  // developer switch that unlocks every level.
  void init(int __level);
  // Selects this icon's level and opens it (the platform level, or the
  // assembly board for level 0).
  void ButtonSelect();

  // Whether init found the level locked.
  bool isLocked() const { return locked_; }

  static void declare(engine::TypeBuilder<uiSelectLevelIcon>& t);

 private:
  bool locked_ = false;
};
