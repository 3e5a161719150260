// The localized-text lookup: one line into the engine's string tables.
#pragma once

#include <string>

class Language {
 public:
  // The string table of the basic interface texts.
  static const std::string tableUIBasics;

  // The text of `_str` in table `_table` for the selected locale, at once;
  // a missing key follows the engine's fallback (English, then the key).
  static std::string GetLocalizedString(const std::string& _table, const std::string& _str);
};
