/*
 * Checks that each culture writes dates in its own form and reads them back, that the current
 * culture comes from the right source, and that the calendar arithmetic underneath holds. A locale
 * string is turned into a Culture, which converts a DateTime to text and back. The tests on the
 * fixture change shared state, namely the locale provider, the current culture and the clock, and
 * setting std::nullopt gives the last two back.
 */
#include "engine/platform/Culture.hpp"
#include "engine/platform/DateTime.hpp"
#include "tests/engine/platform/PlatformTest.hpp"

namespace {

using engine::Culture;
using engine::DateTime;

class CultureTest : public testing_support::PlatformTest {};

TEST(CultureShortDate, WrittenTheWayEachCultureWritesIt) {
  // Month 9 and day 6 are different single digits, so the text shows both order and padding: 9/6
  // for en-US, 06/09 for en-GB, 6/9 for zh-HK. Hour 15 tells a 12-hour clock from a 24-hour one.
  DateTime d{2023, 9, 6, 15, 4, 5};
  struct Case {
    const char* locale;
    const char* name;
    const char* shortDate;
    const char* dateTime;
  } cases[] = {
      {"en_US.UTF-8", "en-US", "9/6/2023", "9/6/2023 3:04:05 PM"},
      {"en", "en-US", "9/6/2023", "9/6/2023 3:04:05 PM"},
      {"en_GB", "en-GB", "06/09/2023", "06/09/2023 15:04:05"},
      {"zh_CN", "zh-CN", "2023/9/6", "2023/9/6 15:04:05"},
      {"zh-Hant", "zh-TW", "2023/9/6", "2023/9/6 15:04:05"},
      {"zh-Hant-HK", "zh-HK", "6/9/2023", "6/9/2023 15:04:05"},
      {"ja_JP", "ja-JP", "2023/09/06", "2023/09/06 15:04:05"},
      {"de_DE.UTF-8", "de-DE", "06.09.2023", "06.09.2023 15:04:05"},
      {"C.UTF-8", "", "09/06/2023", "09/06/2023 15:04:05"},
      {"xx_YY", "", "09/06/2023", "09/06/2023 15:04:05"},
  };
  // A locale without a region gets a default one, en becoming en-US and zh-Hant becoming zh-TW.
  // Unknown locales share a culture with an empty name, which writes the month first and pads with
  // zeros.
  for (const Case& c : cases) {
    Culture culture = Culture::fromLocale(c.locale);
    EXPECT_EQ(culture.name(), c.name) << c.locale;
    EXPECT_EQ(culture.formatShortDate(d), c.shortDate) << c.locale;
    EXPECT_EQ(culture.formatDateTime(d), c.dateTime) << c.locale;
  }
  // A 12-hour clock has no hour zero: half past midnight is 12:30 AM, and noon is 12 PM.
  EXPECT_EQ(Culture::fromLocale("en_US").formatDateTime({2023, 9, 6, 0, 30, 0}), "9/6/2023 12:30:00 AM");
  EXPECT_EQ(Culture::fromLocale("en_US").formatDateTime({2023, 9, 6, 12, 0, 0}), "9/6/2023 12:00:00 PM");
}

// The birthday store writes today's short date and the settings panel reads
// it back; that must hold for every culture on every day.
TEST(CultureShortDate, EveryDateReadsBackInEveryCulture) {
  for (const char* locale : {"en_US", "en_GB", "en_CA", "zh_CN", "zh_TW", "zh_HK", "ja_JP", "ko_KR", "de_DE", "fr_FR",
                             "es_ES", "it_IT", "pt_BR", "ru_RU", "C"}) {
    Culture culture = Culture::fromLocale(locale);
    // Steps of seven days give 1,567 dates for each culture, spread over all months and the leap
    // years from 2000 to 2028.
    for (long long day = DateTime{1999, 12, 25}.dayNumber(); day < DateTime{2030, 1, 1}.dayNumber(); day += 7) {
      DateTime d = DateTime::fromDayNumber(day);
      // The short date carries no time, so what is read back is compared with d.date() and not
      // with d.
      d.hour = 17;
      DateTime back;
      ASSERT_TRUE(culture.parseShortDate(culture.formatShortDate(d), back)) << locale << " " << culture.formatShortDate(d);
      ASSERT_EQ(back, d.date()) << locale;
    }
  }
}

TEST(CultureShortDate, ParsingRefusesWhatIsNotADate) {
  Culture us = Culture::fromLocale("en_US");
  // A date that none of the texts below spells, so even a partly written output would show.
  DateTime out{1, 2, 3};
  // An en-US date needs month, day and a four-digit year, in that order, with slashes and nothing
  // after it. 13/1/2023 is not taken as day first, and 2/29/2023 fails because 2023 is no leap
  // year.
  const char* refused[] = {"", "   ", "9/26", "9/26/23", "13/1/2023", "2/30/2023", "2/29/2023", "0/1/2023",
                           "9-26-2023", "9/26/2023x", "a/b/cdef", "99999/1/2023", "2023/9/26"};
  for (const char* text : refused) {
    EXPECT_FALSE(us.parseShortDate(text, out)) << "'" << text << "'";
    EXPECT_EQ(out, (DateTime{1, 2, 3})) << "a refused text leaves the output alone";
  }
  // Blanks around the date are accepted, and 2024 does have a 29 February.
  ASSERT_TRUE(us.parseShortDate(" 2/29/2024 ", out));
  EXPECT_EQ(out, (DateTime{2024, 2, 29}));
  ASSERT_TRUE(us.parseShortDate("09/06/2023", out));  // leading zeros are fine where none are written
  EXPECT_EQ(out, (DateTime{2023, 9, 6}));
}

TEST_F(CultureTest, CurrentCultureFollowsTheUserLocaleUnlessSet) {
  // "C" names no culture, so the second entry decides.
  engine::Application::setPreferredLocalesProvider([] { return std::vector<std::string>{"C", "de_DE.UTF-8"}; });
  {
    testing_support::ScopedEnv none("GRENDIVAR_CULTURE", nullptr);
    EXPECT_EQ(Culture::current().name(), "de-DE");
    Culture::setCurrent("zh_TW");
    EXPECT_EQ(Culture::current().name(), "zh-TW");
    Culture::setCurrent(std::nullopt);
    EXPECT_EQ(Culture::current().name(), "de-DE");
  }
  // The variable outranks the preferred locales, which would still give de-DE.
  testing_support::ScopedEnv env("GRENDIVAR_CULTURE", "en_US");
  EXPECT_EQ(Culture::current().name(), "en-US");
}

TEST(DateTimeCalendar, DayNumbersWalkTheCalendar) {
  EXPECT_EQ((DateTime{1970, 1, 1}.dayNumber()), 0);
  EXPECT_EQ((DateTime{2000, 3, 1}.dayNumber() - DateTime{2000, 2, 28}.dayNumber()), 2);  // 2000 is a leap year
  EXPECT_EQ((DateTime{1900, 3, 1}.dayNumber() - DateTime{1900, 2, 28}.dayNumber()), 1);  // 1900 is not
  DateTime walk{1899, 12, 31};
  // 73,200 steps lead from the end of 1899 to 31 May 2100, past the century years 1900 and 2100,
  // which are not leap years, and 2000, which is.
  for (int i = 0; i < 200 * 366; ++i) {
    DateTime next = walk.addDays(1);
    bool sameMonth = next.month == walk.month && next.year == walk.year && next.day == walk.day + 1;
    bool nextMonth = next.day == 1 && walk.day == DateTime::daysInMonth(walk.year, walk.month);
    ASSERT_TRUE(sameMonth || nextMonth) << walk.year << "-" << walk.month << "-" << walk.day;
    // Checks the conversion in both directions for each day on the way.
    ASSERT_EQ(DateTime::fromDayNumber(next.dayNumber()), next.date());
    walk = next;
  }
  EXPECT_FALSE((DateTime{2023, 2, 29}.isValid()));
  EXPECT_TRUE((DateTime{2024, 2, 29}.isValid()));
  EXPECT_FALSE((DateTime{2024, 1, 1, 24, 0, 0}.isValid()));
}

TEST(DateTimeCalendar, DaysSinceCountsWholeAndPartDays) {
  DateTime entered{2023, 9, 26};
  // September has 30 days, so the same day of the next month is exactly 30 days later.
  EXPECT_DOUBLE_EQ((DateTime{2023, 10, 26}.daysSince(entered)), 30.0);
  EXPECT_DOUBLE_EQ((DateTime{2023, 10, 27}.daysSince(entered)), 31.0);
  EXPECT_DOUBLE_EQ((DateTime{2023, 9, 26, 12, 0, 0}.daysSince(entered)), 0.5);
  // The sign follows the direction: an earlier date counted from a later one is negative.
  EXPECT_DOUBLE_EQ(entered.daysSince(DateTime{2023, 10, 26}), -30.0);
}

TEST_F(CultureTest, TheClockCanBePinned) {
  DateTime::setNow(DateTime{2024, 2, 29, 23, 59, 59});
  EXPECT_EQ(DateTime::now(), (DateTime{2024, 2, 29, 23, 59, 59}));
  // Hands the clock back to the system. The real time is not known in advance, so only its
  // validity and a lowest year are checked.
  DateTime::setNow(std::nullopt);
  EXPECT_TRUE(DateTime::now().isValid());
  EXPECT_GE(DateTime::now().year, 2024);
}

}  // namespace
