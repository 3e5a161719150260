// An enemy's small health bar on the stage canvas: the enemy fetches it from
// the pool ("HPBar"), places it over itself every frame, writes its health
// share into `value` on every hit, and gives it back when it goes. After the
// follow camera has moved in a frame the bar places itself over its enemy
// again, so it does not trail a frame behind the view.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/MonoBehaviour.hpp"

class HPBar : public engine::MonoBehaviour {
  GRENDIVAR_COMPONENT(HPBar)

 public:
  float value = 1;   // health share, 0 to 1
  float _value = 0;  // the share last shown
  engine::Ref<engine::GameObject> barGreen;  // the fill, scaled in x
  engine::Ref<engine::GameObject> target;    // the enemy that owns the bar

  void Update() override;
  void LateUpdate() override;

  static void declare(engine::TypeBuilder<HPBar>& t);
};
