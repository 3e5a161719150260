// The gold bar with three stars: the level controller writes the share of
// gold collected into `value`; the bar fills to it and lights a star at
// 30 %, 65 % and 99 %. Lit stars stay lit; `star` is the number lit, read
// at completion. The bar catches up with `value` every frame; whoever reads
// `star` in the middle of a frame (completion) calls refresh() first, so
// gold taken in the same step counts.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

class Start3Bar : public engine::Behaviour {
  GRENDIVAR_COMPONENT(Start3Bar)

 public:
  engine::Ref<engine::GameObject> Star1, Star2, Star3;  // images that start grey
  engine::Ref<engine::GameObject> bar;                  // the fill, scaled in x
  float value = 0;
  float _value = 0;
  int star = 0;

  // Shows `value` now, if it changed: the fill, the stars and `star`.
  void refresh();

  void Start() override;
  void Update() override;

  static void declare(engine::TypeBuilder<Start3Bar>& t);
};
