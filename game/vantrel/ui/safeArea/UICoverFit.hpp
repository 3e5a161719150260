// A backdrop that fills its parent on any screen shape without stretching:
// the element keeps the shape it was given in the layout (its size at
// start) and is scaled up, from its centre, until it covers the parent's
// whole rectangle; what does not fit is cut off at the edges. The wide and
// the square screen see the same picture, cropped differently, and never a
// bare band beside it.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/schedule/Behaviour.hpp"

class UICoverFit : public engine::Behaviour {
  GRENDIVAR_COMPONENT(UICoverFit)

 public:
  engine::Vector2 designSize{};  // the layout's size; taken from the element when left at zero

  void Start() override;
  void LateUpdate() override;
  // Sizes the element now.
  void fit();

  static void declare(engine::TypeBuilder<UICoverFit>& t);
};
