/*
 * Lifts the pause and loads the progress record each time the component starts.
 */
#include "game/robotgame/Scenes/MainSceneManager.hpp"

#include "engine/core/FieldCodec.hpp"
#include "game/vantrel/core/data/GameData.hpp"

GRENDIVAR_DEFINE_COMPONENT(MainSceneManager, engine::Behaviour)

void MainSceneManager::Start() {
  GameData::pause = false;
  GameData::LoadData();
}
