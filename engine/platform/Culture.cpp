/*
 * Writes and reads dates and times by patterns chosen from a locale. fromLocale picks a row of the
 * pattern table; current decides which locale applies and keeps the resulting Culture in a service
 * of the current world, so a new world starts without the old one's override. format and
 * parseShortDate walk a pattern in the same way, one run of equal letters at a time, so a short
 * date written by one can be read back by the other. A letter added to the table's patterns has to
 * be handled in format, and in parseShortDate too if it stands in a short date.
 */
#include "engine/platform/Culture.hpp"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/SystemLanguage.hpp"

namespace engine {

namespace {
struct CultureState : WorldService {
  explicit CultureState(World&) {}
  std::optional<std::string> override;
  std::optional<Culture> cached;
  // The locale `cached` was built from; current rebuilds when it differs from the one that applies
  // now.
  std::string cachedFrom;
};
CultureState& state() { return World::current().service<CultureState>(); }

struct Pattern {
  const char* language;
  const char* region;  // "" matches any region
  const char* shortDate;
  const char* longTime;
};
// First match wins: regions before the language's default.
const Pattern patterns[] = {
    {"en", "GB", "dd/MM/yyyy", "HH:mm:ss"}, {"en", "AU", "dd/MM/yyyy", "HH:mm:ss"},
    {"en", "NZ", "dd/MM/yyyy", "HH:mm:ss"}, {"en", "IE", "dd/MM/yyyy", "HH:mm:ss"},
    {"en", "IN", "dd/MM/yyyy", "HH:mm:ss"}, {"en", "CA", "yyyy-MM-dd", "h:mm:ss tt"},
    {"en", "", "M/d/yyyy", "h:mm:ss tt"},   {"zh", "HK", "d/M/yyyy", "H:mm:ss"},
    {"zh", "MO", "d/M/yyyy", "H:mm:ss"},    {"zh", "", "yyyy/M/d", "H:mm:ss"},
    {"ja", "", "yyyy/MM/dd", "H:mm:ss"},    {"ko", "", "yyyy-MM-dd", "H:mm:ss"},
    {"de", "", "dd.MM.yyyy", "HH:mm:ss"},   {"ru", "", "dd.MM.yyyy", "H:mm:ss"},
    {"fr", "", "dd/MM/yyyy", "HH:mm:ss"},   {"es", "", "dd/MM/yyyy", "H:mm:ss"},
    {"it", "", "dd/MM/yyyy", "HH:mm:ss"},   {"pt", "", "dd/MM/yyyy", "HH:mm:ss"},
};

// Fills in a region for a locale that names none. It ends up in the culture's name and can select
// a region's row, so a plain "en" becomes "en-US" and, having no row of its own, takes the general
// "en" one.
const char* defaultRegion(const std::string& language, const std::string& script) {
  if (language == "zh") return script == "Hant" ? "TW" : "CN";
  static const std::pair<const char*, const char*> regions[] = {
      {"en", "US"}, {"ja", "JP"}, {"ko", "KR"}, {"de", "DE"}, {"ru", "RU"},
      {"fr", "FR"}, {"es", "ES"}, {"it", "IT"}, {"pt", "BR"}};
  for (const auto& [l, r] : regions)
    if (language == l) return r;
  return "";
}

void appendNumber(std::string& out, int v, int width) {
  // The width is a minimum: 5 at width 2 gives "05", while 123 stays whole. The sign is dropped.
  std::string digits = std::to_string(v < 0 ? -v : v);
  while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
  out += digits;
}

// Reads 1 to maxDigits digits.
bool readNumber(std::string_view s, size_t& at, int minDigits, int maxDigits, int& out) {
  // Reading stops at maxDigits even when more digits follow, leaving them for the caller to
  // reject. `at` moves on failure as well, but `out` is only set on success.
  int n = 0, count = 0;
  while (at < s.size() && count < maxDigits && std::isdigit(static_cast<unsigned char>(s[at]))) {
    n = n * 10 + (s[at] - '0');
    ++at;
    ++count;
  }
  if (count < minDigits) return false;
  out = n;
  return true;
}

// At least 1, so the loops over a pattern always advance; `i` must lie inside the pattern.
size_t runLength(std::string_view p, size_t i) {
  size_t n = 1;
  while (i + n < p.size() && p[i + n] == p[i]) ++n;
  return n;
}
}  // namespace

Culture Culture::invariant() { return Culture("", "MM/dd/yyyy", "HH:mm:ss"); }

Culture Culture::fromLocale(std::string_view locale) {
  LocaleParts parts = parseLocale(locale);
  if (parts.language.empty()) return invariant();
  std::string region = parts.region.empty() ? defaultRegion(parts.language, parts.script) : parts.region;
  for (const Pattern& p : patterns) {
    if (parts.language != p.language) continue;
    // A row with a region is passed over unless it matches, which is why the general row has to
    // come after it.
    if (*p.region && region != p.region) continue;
    return Culture(parts.language + (region.empty() ? "" : "-" + region), p.shortDate, p.longTime);
  }
  // A language without a row gets the invariant culture, its region notwithstanding.
  return invariant();
}

// The reference points into the cache: setCurrent destroys what it refers to and a changed locale
// overwrites it, so copy the Culture to keep it.
const Culture& Culture::current() {
  CultureState& s = state();
  std::string from;
  if (s.override) {
    from = *s.override;
  } else if (const char* env = std::getenv("GRENDIVAR_CULTURE"); env && *env) {
    from = env;
  } else {
    // Asked on each call without an override or variable, so a change of locale is noticed; only
    // building the Culture is saved.
    for (const std::string& l : Application::preferredLocales()) {
      if (!parseLocale(l).language.empty()) {
        from = l;
        break;
      }
    }
  }
  if (!s.cached || s.cachedFrom != from) {
    s.cached = fromLocale(from);
    s.cachedFrom = from;
  }
  return *s.cached;
}

void Culture::setCurrent(std::optional<std::string> locale) {
  state().override = std::move(locale);
  state().cached.reset();
}

std::string Culture::format(const DateTime& t, std::string_view p) const {
  std::string out;
  for (size_t i = 0; i < p.size();) {
    size_t n = runLength(p, i);
    char c = p[i];
    if (c == 'y') {
      // 2024 gives "2024" for "yyyy" and "24" for "yy".
      if (n >= 4) appendNumber(out, t.year, 4);
      else appendNumber(out, t.year % 100, 2);
    } else if (c == 'M') {
      appendNumber(out, t.month, n >= 2 ? 2 : 1);
    } else if (c == 'd') {
      appendNumber(out, t.day, n >= 2 ? 2 : 1);
    } else if (c == 'H') {
      appendNumber(out, t.hour, n >= 2 ? 2 : 1);
    } else if (c == 'h') {
      // Midnight and noon are both 12 on this clock: 0 gives 12, 12 gives 12 and 13 gives 1.
      int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
      appendNumber(out, h12, n >= 2 ? 2 : 1);
    } else if (c == 'm') {
      appendNumber(out, t.minute, n >= 2 ? 2 : 1);
    } else if (c == 's') {
      appendNumber(out, t.second, n >= 2 ? 2 : 1);
    } else if (c == 't') {
      out += t.hour < 12 ? "AM" : "PM";
    } else {
      // Separators are copied as they stand. There is no quoting, so a pattern cannot hold one of
      // the letters above as plain text.
      out.append(n, c);
    }
    i += n;
  }
  return out;
}

std::string Culture::formatShortDate(const DateTime& when) const { return format(when, shortDate_); }

std::string Culture::formatDateTime(const DateTime& when) const {
  return format(when, shortDate_) + " " + format(when, longTime_);
}

bool Culture::parseShortDate(std::string_view text, DateTime& out) const {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::string_view p = shortDate_;
  DateTime d;
  bool haveY = false, haveM = false, haveD = false;
  size_t at = 0;
  for (size_t i = 0; i < p.size();) {
    size_t n = runLength(p, i);
    char c = p[i];
    if (c == 'y') {
      // The year needs exactly as many digits as the pattern shows. Month and day may be shorter
      // only where the pattern has a single letter: "3/14/2024" fits "M/d/yyyy" but not
      // "MM/dd/yyyy".
      if (!readNumber(text, at, n >= 4 ? 4 : 2, n >= 4 ? 4 : 2, d.year)) return false;
      // Two digits mean this century: "24" is read as 2024.
      if (n < 4) d.year += 2000;
      haveY = true;
    } else if (c == 'M') {
      if (!readNumber(text, at, n >= 2 ? 2 : 1, 2, d.month)) return false;
      haveM = true;
    } else if (c == 'd') {
      if (!readNumber(text, at, n >= 2 ? 2 : 1, 2, d.day)) return false;
      haveD = true;
    } else {
      for (size_t k = 0; k < n; ++k, ++at)
        if (at >= text.size() || text[at] != c) return false;
    }
    i += n;
  }
  // Text left over is refused: "3/14/20245" stops after four digits of the year with the "5"
  // unread.
  if (at != text.size() || !haveY || !haveM || !haveD) return false;
  // The fields were only checked for their digits so far, so the date as a whole is judged here,
  // before `out` is touched.
  if (!d.isValid()) return false;
  out = d;
  return true;
}

}  // namespace engine
