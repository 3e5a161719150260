/*
 * Reads the progress record once, in Start, and shows or hides the tile's parts from it. The
 * record is loaded here if it is not in memory yet.
 */
#include "game/robotgame/src/robotGameUI/select/uiWorkshopResult.hpp"

#include <string>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "game/vantrel/core/data/GameData.hpp"

GRENDIVAR_DEFINE_COMPONENT(uiWorkshopResult, engine::Behaviour)

void uiWorkshopResult::declare(engine::TypeBuilder<uiWorkshopResult>& t) { GRENDIVAR_FIELDS(t, badge, best, textBest); }

void uiWorkshopResult::Start() {
  if (!GameData::data) GameData::LoadData();
  const GameDataRobotGame* record = GameData::data.get();
  // The board is level 0: its best score is the first entry.
  const int score = record && !record->listScoreLevel.empty() ? record->listScoreLevel[0] : 0;
  // An unlocked level proves completion even with a best score of 0. In that case the badge shows
  // and the score's holder stays hidden.
  const bool built = record && (score > 0 || record->levelUnlock > 0);
  if (engine::GameObject* b = badge.get()) b->setActive(built);
  if (engine::GameObject* b = best.get()) b->setActive(built && score > 0);
  if (engine::Text* t = textBest.get()) t->setText(std::to_string(score));
}
