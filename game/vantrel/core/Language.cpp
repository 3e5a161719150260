/*
 * Hands the table and key straight to engine::Localization and returns its answer unchanged.
 */
#include "game/vantrel/core/Language.hpp"

#include "engine/platform/Localization.hpp"

const std::string Language::tableUIBasics = "UIBasics";

std::string Language::GetLocalizedString(const std::string& _table, const std::string& _str) {
  return engine::Localization::getString(_table, _str);
}
