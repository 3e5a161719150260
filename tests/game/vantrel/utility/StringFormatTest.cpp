/*
 * Checks that StringFormat::toTime turns seconds into minutes and two-digit seconds, over a table
 * of ordinary times and then over negative and non-finite input.
 */
#include <gtest/gtest.h>

#include "game/vantrel/tools/StringFormat.hpp"

namespace {

struct ClockCase {
  float seconds;
  const char* text;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.seconds << " s"; }

class ToTime : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ToTime, MinutesThenTwoDigitSeconds) { EXPECT_EQ(StringFormat::toTime(GetParam().seconds), GetParam().text); }

// Fractions are cut, not rounded, so 59.999 stays 0:59, and minutes never carry into hours, so
// 6000 gives 100:00.
INSTANTIATE_TEST_SUITE_P(Clock, ToTime,
                         ::testing::Values(ClockCase{0, "0:00"}, ClockCase{125, "2:05"}, ClockCase{3600, "60:00"},
                                           ClockCase{59.5f, "0:59"}, ClockCase{59.999f, "0:59"},
                                           ClockCase{60, "1:00"}, ClockCase{9.f, "0:09"},
                                           ClockCase{6000, "100:00"}));

TEST(ToTimeOddInput, NegativeTimeRoundsDownAndNonNumbersReadAsZero) {
  // A timer that overshot below zero by a second reads as minute -1, second 59.
  EXPECT_EQ(StringFormat::toTime(-1), "-1:59");
  // Converting NaN or infinity to an integer is undefined in C++, so both need a defined result.
  EXPECT_EQ(StringFormat::toTime(std::numeric_limits<float>::quiet_NaN()), "0:00");
  EXPECT_EQ(StringFormat::toTime(std::numeric_limits<float>::infinity()), "0:00");
}

}  // namespace
