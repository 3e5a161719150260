/*
 * Breaks locale names such as zh-Hant-TW into language, script and region, and maps the result to
 * a SystemLanguage value. parseLocale normalises case, so the mapping can compare plain strings.
 * Text that does not start with a language subtag of two or three letters gives empty parts, which
 * map to Unknown. A second pair of functions turns the enum into its name and back.
 */
#include "engine/platform/SystemLanguage.hpp"

#include <cctype>
#include <vector>

namespace engine {

namespace {
std::string lower(std::string s) {
  // The cast matters: passing a negative char to tolower is undefined behaviour.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
bool allAlpha(const std::string& s) {
  for (char c : s)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  // Empty text counts as not alphabetic, so a locale that is empty or begins with a separator has
  // no language.
  return !s.empty();
}
bool allDigits(const std::string& s) {
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return !s.empty();
}
}  // namespace

const char* systemLanguageName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::English: return "English";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Korean: return "Korean";
    case SystemLanguage::French: return "French";
    case SystemLanguage::German: return "German";
    case SystemLanguage::Spanish: return "Spanish";
    case SystemLanguage::Italian: return "Italian";
    case SystemLanguage::Portuguese: return "Portuguese";
    case SystemLanguage::Russian: return "Russian";
    case SystemLanguage::Unknown: break;
  }
  return "Unknown";
}

bool parseSystemLanguage(const std::string& name, SystemLanguage& out) {
  // Tries the enum values from Unknown to Russian against their names, so a value outside that
  // range is never found. The match is case-sensitive, and out keeps its value on failure.
  for (int i = static_cast<int>(SystemLanguage::Unknown); i <= static_cast<int>(SystemLanguage::Russian); ++i) {
    auto l = static_cast<SystemLanguage>(i);
    if (name == systemLanguageName(l)) {
      out = l;
      return true;
    }
  }
  return false;
}

LocaleParts parseLocale(std::string_view locale) {
  // Drop the encoding and the modifier of POSIX names: "de_DE.UTF-8@euro".
  size_t cut = locale.find_first_of(".@");
  // Without either character cut is npos and the whole text is kept.
  std::string_view core = locale.substr(0, cut);
  std::vector<std::string> subtags;
  std::string current;
  for (char c : core) {
    if (c == '_' || c == '-') {
      subtags.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  subtags.push_back(current);

  LocaleParts parts;
  if (subtags.empty() || !allAlpha(subtags[0]) || subtags[0].size() < 2 || subtags[0].size() > 3) return parts;
  parts.language = lower(subtags[0]);
  for (size_t i = 1; i < subtags.size(); ++i) {
    const std::string& t = subtags[i];
    // A script counts only before the region; subtags that fit neither slot are skipped, so
    // de-DE-1996 gives de and DE.
    if (t.size() == 4 && allAlpha(t) && parts.script.empty() && parts.region.empty()) {
      parts.script = lower(t);
      parts.script[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(parts.script[0])));
    } else if (((t.size() == 2 && allAlpha(t)) || (t.size() == 3 && allDigits(t))) && parts.region.empty()) {
      // Three digits are a region too, as in es-419.
      parts.region = upper(t);
    }
  }
  return parts;
}

SystemLanguage systemLanguageFromLocale(std::string_view locale) {
  LocaleParts p = parseLocale(locale);
  const std::string& l = p.language;
  if (l == "zh") {
    // The script outranks the region: zh-Hans-TW is simplified although TW alone means
    // traditional.
    if (p.script == "Hans") return SystemLanguage::ChineseSimplified;
    if (p.script == "Hant") return SystemLanguage::ChineseTraditional;
    if (p.region == "CN" || p.region == "SG" || p.region == "MY") return SystemLanguage::ChineseSimplified;
    if (p.region == "TW" || p.region == "HK" || p.region == "MO") return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
  }
  struct Entry {
    const char* code;
    SystemLanguage language;
  };
  static const Entry table[] = {
      {"en", SystemLanguage::English},    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
      {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},   {"es", SystemLanguage::Spanish},
      {"it", SystemLanguage::Italian},    {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
  };
  // The region plays no part here: pt-BR and pt-PT both give Portuguese.
  for (const Entry& e : table)
    if (l == e.code) return e.language;
  return SystemLanguage::Unknown;
}

}  // namespace engine
