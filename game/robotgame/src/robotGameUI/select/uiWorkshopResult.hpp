// The workshop's tile on the level pages shows that the robot is built: a
// tick on its corner and the board's best score, once the board has been
// completed; nothing before that.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Text.hpp"

class uiWorkshopResult : public engine::Behaviour {
  GRENDIVAR_COMPONENT(uiWorkshopResult)

 public:
  engine::Ref<engine::GameObject> badge;  // the tick
  engine::Ref<engine::GameObject> best;   // the holder of the score
  engine::Ref<engine::Text> textBest;

  void Start() override;
  static void declare(engine::TypeBuilder<uiWorkshopResult>& t);
};
