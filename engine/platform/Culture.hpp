// Date and time texts the way the player's culture writes them, and the
// reverse. The birthday store writes "today" as a short date and the settings
// panel parses it back, so whatever formatShortDate writes parseShortDate
// reads, for every culture.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/DateTime.hpp"

namespace engine {

class Culture {
 public:
  // The culture of the first preferred locale (Application::preferredLocales),
  // unless setCurrent (for the current world) or GRENDIVAR_CULTURE names
  // one. "C" and unknown languages give the invariant culture.
  static const Culture& current();
  static void setCurrent(std::optional<std::string> locale);

  // "en_US.UTF-8", "zh-Hant-TW", "de" ...; English without a region is US English.
  static Culture fromLocale(std::string_view locale);
  static Culture invariant();

  // "en-US", "zh-CN", "de-DE"; "" for the invariant culture.
  const std::string& name() const { return name_; }
  // Patterns with yyyy, MM, M, dd, d, HH, H, hh, h, mm, ss, tt (AM/PM).
  const std::string& shortDatePattern() const { return shortDate_; }
  const std::string& longTimePattern() const { return longTime_; }

  // "9/26/2023" in US English; only the date part of `when` is used.
  std::string formatShortDate(const DateTime& when) const;
  // Reads a short date of this culture back (at midnight). Spaces around the
  // text are ignored; anything else that does not fit is false.
  bool parseShortDate(std::string_view text, DateTime& out) const;
  // The default text of a date and time: short date, a space, long time
  // ("9/26/2023 3:04:05 PM").
  std::string formatDateTime(const DateTime& when) const;
  std::string format(const DateTime& when, std::string_view pattern) const;

 private:
  Culture(std::string name, std::string shortDate, std::string longTime)
      : name_(std::move(name)), shortDate_(std::move(shortDate)), longTime_(std::move(longTime)) {}
  std::string name_, shortDate_, longTime_;
};

}  // namespace engine
