// Hides its object once a delay has run out (paused with the game). The
// delay is used up: shown again later, the object hides in its next
// unpaused frame.
#pragma once

#include "engine/schedule/Behaviour.hpp"

class UnActiveGameObject : public engine::Behaviour {
  GRENDIVAR_COMPONENT(UnActiveGameObject)

 public:
  float timeDelay = 0;  // seconds; 0 or less hides the object at its first activation

  // Hides the object (for animation events and buttons).
  void setActive();

  void Start() override;
  void Update() override;
  static void declare(engine::TypeBuilder<UnActiveGameObject>& t);
};
