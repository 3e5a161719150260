/*
 * Enabling the panel raises the shared pause flag, which nothing here lowers again, and copies the
 * scores into the texts. The level's score loses its fraction, so 149.8 reads 149; without a
 * record the total keeps its old text.
 */
#include "game/robotgame/src/robotGameUI/uiLevelComplete.hpp"

#include <string>

#include "engine/core/FieldCodec.hpp"
#include "game/vantrel/core/data/GameData.hpp"

GRENDIVAR_DEFINE_COMPONENT(uiLevelComplete, engine::Behaviour)

void uiLevelComplete::declare(engine::TypeBuilder<uiLevelComplete>& t) {
  GRENDIVAR_FIELDS(t, textScore, textTotalScore);
}

void uiLevelComplete::OnEnable() {
  GameData::pause = true;
  if (engine::Text* text = textScore.get()) text->setText(std::to_string(static_cast<int>(GameData::scoreLevel)));
  if (GameData::data)
    if (engine::Text* total = textTotalScore.get()) total->setText(std::to_string(GameData::data->GetTotalScore()));
}
