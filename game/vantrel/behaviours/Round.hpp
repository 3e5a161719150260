// Spins its object about its own axes, also while the game is paused (a
// loading wheel, a coin on the title screen).
#pragma once

#include "engine/core/Math.hpp"
#include "engine/schedule/Behaviour.hpp"

class Round : public engine::Behaviour {
  GRENDIVAR_COMPONENT(Round)

 public:
  engine::Vector3 rotate{};  // degrees per second about x, y and z

  void Update() override;
  static void declare(engine::TypeBuilder<Round>& t);
};
