// The completion panel: opened by the level controller (or the assembly
// board) once the progress is saved; it pauses the game and shows the
// level's score and the total of every best score.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Text.hpp"

class uiLevelComplete : public engine::Behaviour {
  GRENDIVAR_COMPONENT(uiLevelComplete)

 public:
  engine::Ref<engine::Text> textScore;
  engine::Ref<engine::Text> textTotalScore;

  void OnEnable() override;

  static void declare(engine::TypeBuilder<uiLevelComplete>& t);
};
