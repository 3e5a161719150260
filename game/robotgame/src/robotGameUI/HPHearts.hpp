// The row of hearts that shows the robot's HP: one grey heart per hit point
// the level started with, a red heart on top of each that is still there.
// The level controller builds the row once (Init) and, on every display
// refresh, writes HP and calls updateShow.
#pragma once

#include <vector>

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "game/vantrel/ui/safeArea/Align.hpp"

class HPHearts : public engine::Behaviour {
  GRENDIVAR_COMPONENT(HPHearts)

 public:
  AlignX alignX = AlignX::Left;  // Center centres the row on its holder
  engine::Ref<engine::GameObject> imgHeartGray;  // copied for every place
  engine::Ref<engine::GameObject> imgHeartRed;   // copied for every place, on top of the grey one
  std::vector<engine::Ref<engine::GameObject>> listHeartRed;
  engine::Ref<engine::GameObject> loaderHeart;   // holder of the copies
  engine::Ref<engine::GameObject> imgHeart;      // a sample heart, hidden by Init
  float widthHeart = 52;
  int HP = 0;
  int _HP = 0;

  // Builds `_hp` places, `widthHeart` apart, and shows them all full.
  void Init(int _hp);
  // Shows HP red hearts (nothing changes while HP is what was last shown).
  void updateShow();

  static void declare(engine::TypeBuilder<HPHearts>& t);
};
