// An on-screen button that reports every frame while it is held down.
#pragma once

#include "engine/ui/Button.hpp"

class ButtonVnt : public engine::Button {
  GRENDIVAR_COMPONENT(ButtonVnt)

 public:
  void IsPress();

  void Update() override;
  static void declare(engine::TypeBuilder<ButtonVnt>& t);
};
