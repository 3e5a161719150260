/*
 * Runs the assembly board from opening to saved result. Start() resets the score and pause flag,
 * hides the panel and subscribes; the completion event then stores the result in the shared
 * GameData record, saves it and shows the panel.
 */
#include "game/robotgame/scenes/board/AssembleRobotSceneManager.hpp"

#include <optional>
#include <string>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/vantrel/core/data/GameData.hpp"

GRENDIVAR_DEFINE_COMPONENT(AssembleRobotSceneManager, engine::Behaviour)

void AssembleRobotSceneManager::declare(engine::TypeBuilder<AssembleRobotSceneManager>& t) {
  GRENDIVAR_FIELDS(t, uiLevelComplete);
}

void AssembleRobotSceneManager::Start() {
  GameData::scoreLevel = 9999;
  GameData::pause = false;
  if (engine::GameObject* panel = uiLevelComplete.get()) panel->setActive(false);
  GameEventRobotGame::OnLevelComplete.add(this, &AssembleRobotSceneManager::OnAssembleComplete);
  subscribed_ = true;
}

void AssembleRobotSceneManager::OnDestroy() {
  // Only a manager whose Start() ran has a handler to take back; the flag keeps the two calls
  // paired.
  if (subscribed_) GameEventRobotGame::OnLevelComplete.remove(this, &AssembleRobotSceneManager::OnAssembleComplete);
  subscribed_ = false;
}

void AssembleRobotSceneManager::OnAssembleComplete(engine::Object*, engine::EventArgs&) {
  GameData::LevelCompleteSetBestScoreUnlockLevel_SaveData();
  // A board opened without the title first (a developer start) still has a
  // record to write to.
  if (!GameData::data) GameData::LoadData();
  GameDataRobotGame& record = *GameData::data;
  if (GameData::levelCurrent == record.levelUnlock)
    engine::Log::info("AssembleRobotSceneManager 解锁下一关 levelCurrent:" + std::to_string(GameData::levelCurrent) +
                      " levelUnlock:" + std::to_string(record.levelUnlock));
  // The board has no star count to give, hence nullopt. The limit is levelMax - 1 here, while the
  // stage passes levelMax.
  record.SetLevelComplete(GameData::levelCurrent, GameData::scoreLevel, std::nullopt, GameData::levelMax - 1);
  GameData::SaveData();
  if (engine::GameObject* panel = uiLevelComplete.get()) panel->setActive(true);
}
