// Switches off the sprite of its own object a while after it first
// appears (a flash that shows once and leaves its object in place).
#pragma once

#include "engine/schedule/Behaviour.hpp"

class UnEnableSpriteRenderer : public engine::Behaviour {
  GRENDIVAR_COMPONENT(UnEnableSpriteRenderer)

 public:
  float timeDelay = 0;  // seconds of scaled time

  void Start() override;
  // Switches the sprite renderer of this object off, if it has one.
  void UnEnable();

  static void declare(engine::TypeBuilder<UnEnableSpriteRenderer>& t);
};
