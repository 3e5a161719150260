#include "game/robotgame/scenes/MainSceneManager.hpp"

#include "engine/core/FieldCodec.hpp"
#include "game/vantrel/core/Language.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/data/GameDataBase.hpp"
#include "game/vantrel/ui/toast/Toast.hpp"

GRENDIVAR_DEFINE_COMPONENT(MainSceneManager, engine::Behaviour)

void MainSceneManager::Start() {
  GameData::pause = false;
  GameData::LoadData();
  // The save could not be read and is kept as it was: the player is told
  // that this game's progress will not reach it.
  if (!GameDataBase::untouchable.empty())
    Toast::Log(Language::GetLocalizedString(Language::tableUIBasics, "saveUnreadable"), 4);
}
