// The failure panel. It has no behaviour of its own: its buttons are wired
// in the scene to the flow controller's actions.
#pragma once

#include "engine/schedule/MonoBehaviour.hpp"

class uiLevelFailed : public engine::MonoBehaviour {
  GRENDIVAR_COMPONENT(uiLevelFailed)

 public:
  static void declare(engine::TypeBuilder<uiLevelFailed>& t);
};
