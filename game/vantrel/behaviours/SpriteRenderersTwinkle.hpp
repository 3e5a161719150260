// Blinks every sprite of a character (the robot and the enemies when hit):
// each step flips every sprite on or off, and at the end all are on again.
#pragma once

#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/schedule/Behaviour.hpp"

class SpriteRenderersTwinkle : public engine::Behaviour {
  GRENDIVAR_COMPONENT(SpriteRenderersTwinkle)

 public:
  int times = 4;
  float timeSpace = 0.08f;
  bool isTwinkling = false;
  // The sprites of the object and its active children, gathered at start.
  std::vector<engine::Ref<engine::SpriteRenderer>> listSpriteRenderer;

  // `times` flips, `timeSpace` seconds (scaled time) apart, then all sprites
  // on. Ignored while a blink is running: a second hit does not restart it.
  void Twinkle(int times, float timeSpace);
  // Every sprite on, the blink over. Also runs when the component is disabled.
  void Rest();

  void Start() override;
  void OnDisable() override;
  static void declare(engine::TypeBuilder<SpriteRenderersTwinkle>& t);

 private:
  engine::Routine blink();
  void setAll(bool on);
  engine::RoutineHandle routine_;
};
