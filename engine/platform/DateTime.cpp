/*
 * Reads the local clock and does calendar arithmetic by turning a date into one day count and
 * back. addDays and secondsSince go through that count, so month lengths and leap years are dealt
 * with in one place. The time of day never enters the count: addDays carries it over and
 * secondsSince adds it separately.
 */
#include "engine/platform/DateTime.hpp"

#include <ctime>

#include "engine/core/World.hpp"

namespace engine {

namespace {
struct PinnedClock : WorldService {
  explicit PinnedClock(World&) {}
  std::optional<DateTime> at;
};
std::optional<DateTime>& pinned() { return World::current().service<PinnedClock>().at; }
}  // namespace

DateTime DateTime::now() {
  // A pinned value wins over the OS clock until setNow receives nullopt.
  if (pinned()) return *pinned();
  std::time_t t = std::time(nullptr);
  std::tm local {};
#if defined(_WIN32)
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void DateTime::setNow(std::optional<DateTime> p) { pinned() = p; }

bool DateTime::isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

bool DateTime::isValid() const {
  return year >= 1 && year <= 9999 && day >= 1 && day <= daysInMonth(year, month) && hour >= 0 && hour < 24 &&
         minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// Days from civil date, after H. Hinnant's public-domain algorithm.
long long DateTime::dayNumber() const {
  // Years start in March here, so a leap day falls at the end of the year. For 1970-01-01 y is
  // 1969, era 4, yoe 369, mp 10 and doy 306, giving doe 135080 and 584388 + 135080 - 719468 = 0.
  long long y = year - (month <= 2 ? 1 : 0);
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  long long mp = (month + 9) % 12;
  long long doy = (153 * mp + 2) / 5 + day - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

DateTime DateTime::fromDayNumber(long long z) {
  z += 719468;
  // Division truncates toward zero, so a negative z is shifted first to round the era down.
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097;
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long y = yoe + era * 400;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long long mp = (5 * doy + 2) / 153;
  int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(y + (m <= 2 ? 1 : 0)), m, d, 0, 0, 0};
}

DateTime DateTime::addDays(long long days) const {
  DateTime d = fromDayNumber(dayNumber() + days);
  d.hour = hour;
  d.minute = minute;
  d.second = second;
  return d;
}

double DateTime::secondsSince(const DateTime& e) const {
  double a = static_cast<double>(dayNumber()) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
  double b = static_cast<double>(e.dayNumber()) * 86400.0 + e.hour * 3600.0 + e.minute * 60.0 + e.second;
  return a - b;
}

}  // namespace engine
