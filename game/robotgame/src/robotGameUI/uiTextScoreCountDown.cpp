/*
 * Lowers the shared GameData::scoreLevel itself, the same value uiLevelComplete displays, and not
 * a private copy.
 */
#include "game/robotgame/src/robotGameUI/uiTextScoreCountDown.hpp"

#include <algorithm>
#include <string>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Time.hpp"
#include "game/vantrel/core/data/GameData.hpp"

GRENDIVAR_DEFINE_COMPONENT(uiTextScoreCountDown, engine::Behaviour)

void uiTextScoreCountDown::declare(engine::TypeBuilder<uiTextScoreCountDown>& t) {
  GRENDIVAR_FIELDS(t, textScore);
}

void uiTextScoreCountDown::Update() {
  if (GameData::pause) return;
  // A frame of 0.02 seconds takes off 1 point. The score stays a float so that smaller steps add
  // up instead of being rounded away.
  GameData::scoreLevel = std::max(GameData::scoreLevel - 50.0f * engine::Time::deltaTime(), 0.0f);
  if (engine::Text* text = textScore.get()) text->setText(std::to_string(static_cast<int>(GameData::scoreLevel)));
}
