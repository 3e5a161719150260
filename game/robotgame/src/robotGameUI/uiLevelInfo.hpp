// The level-intro banner: shows the level's title (LevelTitle.hpp) for 2.5 seconds with the game
// paused, then unpauses and removes itself.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Text.hpp"

class uiLevelInfo : public engine::Behaviour {
  GRENDIVAR_COMPONENT(uiLevelInfo)

 public:
  engine::Ref<engine::Text> textLevel;

  void Start() override;
  // The banner is over: unpause and go.
  void End();

  static void declare(engine::TypeBuilder<uiLevelInfo>& t);
};
