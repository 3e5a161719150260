// An enemy's small health bar on the stage canvas: the enemy fetches it from
// the pool ("HPBar"), places it over itself every frame, writes its health
// share into `value` on every hit, and gives it back when it goes. After the
// follow camera has moved in a frame the bar places itself again, just above
// the top of its enemy's picture (enemies of every size stand on their feet),
// so it neither trails a frame behind the view nor covers the enemy's face.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

class HPBar : public engine::Behaviour {
  GRENDIVAR_COMPONENT(HPBar)

 public:
  float value = 1;   // health share, 0 to 1
  float _value = 0;  // the share last shown
  engine::Ref<engine::GameObject> barGreen;  // the fill, scaled in x
  engine::Ref<engine::GameObject> target;    // the enemy that owns the bar

  void Update() override;
  void LateUpdate() override;

  // The world point the bar floats at for an enemy: centred over it, `gap`
  // above the highest edge of its drawn sprites (its position when it has none).
  static engine::Vector3 anchorOver(const engine::GameObject& enemy, float gap = 0.18f);

  static void declare(engine::TypeBuilder<HPBar>& t);
};
