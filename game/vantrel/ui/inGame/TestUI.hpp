// Test controls that exist only for developers: they hide themselves unless
// the developer switches say this is a debug run.
#pragma once

#include "engine/schedule/MonoBehaviour.hpp"

class TestUI : public engine::MonoBehaviour {
  GRENDIVAR_COMPONENT(TestUI)

 public:
  void Update() override;
};
