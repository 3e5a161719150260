// A local calendar date and time of day, as the OS clock gives it. Tests and
// replays pin the clock with setNow, so "today" is deterministic there; the
// pin holds for the current world.
#pragma once

#include <optional>

namespace engine {

struct DateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;

  // The local date and time now (or the pinned value).
  static DateTime now();
  static void setNow(std::optional<DateTime> pinned);

  static bool isLeapYear(int year);
  static int daysInMonth(int year, int month);  // 0 for a month outside 1..12
  // A real calendar date with a real time of day.
  bool isValid() const;

  // The same date at midnight.
  DateTime date() const { return {year, month, day, 0, 0, 0}; }
  // Whole days since 1970-01-01 (negative before it).
  long long dayNumber() const;
  static DateTime fromDayNumber(long long days);
  DateTime addDays(long long days) const;
  // Seconds from `earlier` to this, over calendar days (no time zone shifts).
  double secondsSince(const DateTime& earlier) const;
  double daysSince(const DateTime& earlier) const { return secondsSince(earlier) / 86400.0; }

  bool operator==(const DateTime& o) const {
    return year == o.year && month == o.month && day == o.day && hour == o.hour && minute == o.minute &&
           second == o.second;
  }
  bool operator!=(const DateTime& o) const { return !(*this == o); }
};

}  // namespace engine
