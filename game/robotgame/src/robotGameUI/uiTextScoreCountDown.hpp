// The level's score as a time bonus: counts GameData.scoreLevel down by 50
// a second while the game is not paused, never below 0, and shows its whole
// part.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Text.hpp"

class uiTextScoreCountDown : public engine::Behaviour {
  GRENDIVAR_COMPONENT(uiTextScoreCountDown)

 public:
  engine::Ref<engine::Text> textScore;

  void Update() override;

  static void declare(engine::TypeBuilder<uiTextScoreCountDown>& t);
};
