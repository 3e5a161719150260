// The player's language: a one-character id ("0" English, "1" Simplified
// Chinese, "2" Traditional Chinese) that indexes the locale list of
// strings/locales.json, kept under the preference key "LanguageID".
//
// Until the player presses a language button nothing is stored, and every
// load derives the id from the OS language again (so a change of the device
// language shows at the next load). A button press stores the id, and from
// then on it wins over the OS language; only removing the key brings the OS
// rule back.
//
// A DataLanguage component starts the load routine when it is first
// activated. One sits on the flow controller in the first scene (the choice
// is applied before the title's first frame is drawn) and one in the title
// scene (every return to the title reads the choice again).
#pragma once

#include <string>

#include "engine/platform/SystemLanguage.hpp"
#include "engine/schedule/Behaviour.hpp"

class DataLanguage : public engine::Behaviour {
  GRENDIVAR_COMPONENT(DataLanguage)

 public:
  // The current id; "" before the first load, then "0", "1" or "2".
  static std::string LanguageID;
  static constexpr const char* key = "LanguageID";

  // Waits for the string tables, then selects the stored or derived locale.
  engine::Routine load();
  // Writes LanguageID to the preference store (the language buttons only).
  static void save();

  // The OS-language rule: ChineseSimplified "1"; ChineseTraditional and plain
  // Chinese "2"; anything else "0".
  static std::string idForSystemLanguage(engine::SystemLanguage language);
  // Whether a stored id names a locale: exactly "0", "1" or "2", and inside
  // a list of `localeCount` locales.
  static bool isValidId(const std::string& id, int localeCount);
  // The language buttons: store `id`, select its locale at once and reload the
  // title behind the curtain so every text is built again.
  static void switchTo(const std::string& id);

  void Start() override;
  static void declare(engine::TypeBuilder<DataLanguage>& t);
  static void reset() { LanguageID.clear(); }
};
