// Keeps a UI element gently alive: it drifts sideways at `speed` canvas
// units a second (a cloud), coming back in at the other side once it has
// left its parent's rectangle entirely, and bobs `bobHeight` units up and
// down every `bobPeriod` seconds (a robot breathing). Both start from where
// the element was placed and run on the game's clock; nothing random, so
// recorded play sees the same screen.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/schedule/Behaviour.hpp"

class UIDrift : public engine::Behaviour {
  GRENDIVAR_COMPONENT(UIDrift)

 public:
  float speed = 0;       // canvas units per second; negative drifts left
  float bobHeight = 0;   // canvas units
  float bobPeriod = 2;   // seconds
  float phase = 0;       // seconds into the bob at start

  void Start() override;
  void Update() override;
  static void declare(engine::TypeBuilder<UIDrift>& t);

 private:
  engine::Vector2 origin_{};
  float x_ = 0;
  float t_ = 0;
};
