// The label of a debug panel button that flips a switch: its caption and
// whether the switch of GameDebug::instance is on now ("Lock robot HP: on").
#pragma once

#include <string>

#include "engine/schedule/Behaviour.hpp"

class DebugSwitchLabel : public engine::Behaviour {
  GRENDIVAR_COMPONENT(DebugSwitchLabel)

 public:
  std::string switchName;  // a GameDebug switch, "playerHPLock"
  std::string caption;     // "Lock robot HP"

  // The text it shows now; an unknown switch says so.
  std::string shown() const;

  void Start() override;
  void LateUpdate() override;
  static void declare(engine::TypeBuilder<DebugSwitchLabel>& t);
};
