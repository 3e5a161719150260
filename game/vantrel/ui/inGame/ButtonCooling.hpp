// A button whose face is revealed again from the bottom up while it cools
// down: a mask over the face starts `buttonHeight` units tall at the top and
// shrinks to nothing over `timeColdDown` seconds.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/RectMask.hpp"

class ButtonCooling : public engine::Behaviour {
  GRENDIVAR_COMPONENT(ButtonCooling)

 public:
  engine::Ref<engine::RectMask> ButtonDashMask;
  float buttonHeight = 140;
  float timeColdDown = 0.5f;
  bool cooling = false;  // from startCooling until the face is whole again
  float _js = 0;

  // The image of this object is off while cooling. A call during a cool-down
  // starts a second count on the same value.
  void startCooling();

  static void declare(engine::TypeBuilder<ButtonCooling>& t);

 private:
  void step(float v);
};
