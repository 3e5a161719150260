// The assembly scene's manager: starts the score at 9999 when the board
// opens, and when the robot is complete (GameEventRobotGame::OnLevelComplete)
// unlocks the next level, keeps the better score, saves and shows the
// level-complete panel.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Event.hpp"
#include "engine/schedule/Behaviour.hpp"

class AssembleRobotSceneManager : public engine::Behaviour {
  GRENDIVAR_COMPONENT(AssembleRobotSceneManager)

 public:
  engine::Ref<engine::GameObject> uiLevelComplete;  // the level-complete panel

  // Unlock (only when this is the highest unlocked level, and never past
  // levelMax - 1), the whole part of the score when it is at least the
  // stored best, save, then the panel.
  void OnAssembleComplete(engine::Object* sender, engine::EventArgs& e);

  void Start() override;
  void OnDestroy() override;
  static void declare(engine::TypeBuilder<AssembleRobotSceneManager>& t);

 private:
  bool subscribed_ = false;
};
