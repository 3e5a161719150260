/*
 * Joins the localized word and the current level number afresh on each call.
 */
#include "game/robotgame/src/robotGameUI/LevelTitle.hpp"

#include "game/vantrel/core/Language.hpp"
#include "game/vantrel/core/data/GameData.hpp"

std::string levelTitle() {
  return Language::GetLocalizedString(Language::tableUIBasics, "level") + " " + std::to_string(GameData::levelCurrent);
}
