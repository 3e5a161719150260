#include "game/robotgame/Scenes/MainSceneManager.hpp"

#include "engine/core/FieldCodec.hpp"
#include "game/vantrel/core/data/GameData.hpp"

GRENDIVAR_DEFINE_COMPONENT(MainSceneManager, engine::Behaviour)
GRENDIVAR_REGISTER_COMPONENT(MainSceneManager)

void MainSceneManager::Start() {
  GameData::pause = false;
  GameData::LoadData();
}
