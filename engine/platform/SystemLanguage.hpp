// The operating system's language as the game asks for it. The mapping from
// locale strings ("zh_CN.UTF-8", "zh-Hant-HK", "ja_JP") is pure, so it can be
// checked against a table; where the strings come from is Application's job.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage {
  Unknown,
  English,
  ChineseSimplified,
  ChineseTraditional,
  Chinese,  // Chinese with neither script nor region given
  Japanese,
  Korean,
  French,
  German,
  Spanish,
  Italian,
  Portuguese,
  Russian,
};

// "English", "ChineseSimplified", ... as the log lines print the value.
const char* systemLanguageName(SystemLanguage language);
// Reads those names back (exact spelling); false for anything else.
bool parseSystemLanguage(const std::string& name, SystemLanguage& out);

// Reads a POSIX locale ("zh_TW.UTF-8@euro") or a language tag ("zh-Hant-HK").
// Chinese is told apart by script first (Hans, Hant), then by region (CN, SG,
// MY are simplified; TW, HK, MO traditional); plain "zh" is Chinese. "C",
// "POSIX", "" and languages not listed above give Unknown.
SystemLanguage systemLanguageFromLocale(std::string_view locale);

// The parts of a locale string: language lower case, script title case,
// region upper case ("zh_tw.UTF-8" -> "zh", "", "TW").
struct LocaleParts {
  std::string language;
  std::string script;
  std::string region;
};
LocaleParts parseLocale(std::string_view locale);

}  // namespace engine
