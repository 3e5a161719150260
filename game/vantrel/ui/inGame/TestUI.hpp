// Test controls that exist only for developers: they hide themselves unless
// the developer switches say this is a debug run.
#pragma once

#include "engine/schedule/Behaviour.hpp"

class TestUI : public engine::Behaviour {
  GRENDIVAR_COMPONENT(TestUI)

 public:
  void Update() override;
};
