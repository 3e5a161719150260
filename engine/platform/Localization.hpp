// String tables per locale, the ordered list of locales and the selected one.
//
// Tables are content: "strings/<Table>.json" holds one object per locale
// code, {"en": {"level": "Level"}, "zh-Hans": {...}, "zh-Hant": {...}}. The
// locales and their order come from "strings/locales.json"
// ({"locales": [{"code": "en", "name": "English"}, ...]}), or English,
// Simplified Chinese, Traditional Chinese when that file is absent. The game
// stores the player's language as an index into that list, so the order is
// part of the save format.
//
// Initialisation starts on first use (or with initialize()) and completes at
// a later frame; a routine waits for it with
//   co_await engine::Localization::waitForInitialization();
// Strings can be read before that; they come from the start-up locale
// (the first in the list) until a locale is selected.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/schedule/Routine.hpp"

namespace engine {

struct LocaleInfo {
  std::string code;  // "en", "zh-Hans", "zh-Hant"
  std::string name;  // as the player reads it: "English", "简体中文"
};

class Localization {
 public:
  // The text of `key` in `table` for the selected locale. A key missing there
  // falls back to English, then to the key itself, with one warning per
  // missing key and locale.
  static std::string getString(const std::string& table, const std::string& key);

  static const std::vector<LocaleInfo>& availableLocales();
  static int selectedLocaleIndex();
  static const LocaleInfo& selectedLocale();
  // False, with a warning, for an index outside the list (nothing changes).
  static bool selectLocale(int index);
  static bool selectLocale(const std::string& code);

  static void initialize();
  static bool isInitialized();
  static WaitUntil waitForInitialization();

  // Called after the selected locale changes.
  static int addLocaleChangedListener(std::function<void()> listener);
  static void removeLocaleChangedListener(int id);

  // Forgets the tables, the locales and the selection.
  static void reset();
};

}  // namespace engine
