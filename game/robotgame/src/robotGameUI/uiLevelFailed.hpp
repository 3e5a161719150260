// The failure panel. It has no behaviour of its own: its buttons are wired
// in the scene to the flow controller's actions.
#pragma once

#include "engine/schedule/Behaviour.hpp"

class uiLevelFailed : public engine::Behaviour {
  GRENDIVAR_COMPONENT(uiLevelFailed)

 public:
  static void declare(engine::TypeBuilder<uiLevelFailed>& t);
};
