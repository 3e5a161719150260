// JSON numbers into C++ numbers: in range they convert exactly, out of range
// they are refused and the target keeps its value.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonNumbers.hpp"

using nlohmann::json;

TEST(JsonNumbersTest, WholeNumbersFitOrAreRefused) {
  // For a refused text the value is 0, which is what the target holds before the call, so the same
  // comparison also proves that nothing was written.
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // A number written as a float is accepted when it is whole, so 3.0 gives 3 while 2.5 is refused
  // rather than rounded. The limits of int are tried on both sides: 2147483647 fits and 2147483648
  // does not.
  const Case cases[] = {
      {"7", true, 7},
      {"-7", true, -7},
      {"3.0", true, 3},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, std::numeric_limits<int>::min()},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"2147483647.5", false, 0},
      {"2.5", false, 0},
      {"1e308", false, 0},
      {"-1e308", false, 0},
      {"7e70", false, 0},
      {"9223372036854775808", false, 0},    // past int64, read as unsigned
      {"18446744073709551616", false, 0},   // past uint64, read as a float
      {"9.223372036854775807e18", false, 0},
      {"\"7\"", false, 0},
      {"true", false, 0},
      {"null", false, 0},
  };
  for (const Case& c : cases) {
    int out = 0;
    EXPECT_EQ(engine::jsonToInt(json::parse(c.text), out), c.ok) << c.text;
    EXPECT_EQ(out, c.value) << c.text;
  }
  int out = 5;
  // Both bounds are inclusive: with 0 to 10, 11 is refused and 10 is taken.
  EXPECT_FALSE(engine::jsonToInt(json(11), out, 0, 10));
  EXPECT_EQ(out, 5) << "a refused number leaves the target alone";
  EXPECT_TRUE(engine::jsonToInt(json(10), out, 0, 10));
  EXPECT_EQ(out, 10);
  // 4294967295 is the largest unsigned 32-bit value, too big for an int but well inside int64_t.
  int64_t wide = 0;
  EXPECT_TRUE(engine::jsonToInt64(json(4294967295u), wide, 0, 4294967295ll));
  EXPECT_EQ(wide, 4294967295ll);
  EXPECT_FALSE(engine::jsonToInt64(json(-1), wide, 0, 4294967295ll));
}

TEST(JsonNumbersTest, FloatsMustBeFiniteAndWithinFloatsRange) {
  struct Case {
    json value;
    bool ok;
    float result;
  };
  // 3e38 lies just under the largest float, about 3.4e38. -1e39 is an ordinary double but would
  // overflow a float, so it is refused like the infinities.
  const Case cases[] = {
      {json(2.5), true, 2.5f},
      {json(-3), true, -3.0f},
      {json(3e38), true, 3e38f},
      {json(1e300), false, 0},
      {json(-1e39), false, 0},
      {json(std::numeric_limits<double>::infinity()), false, 0},
      {json(std::numeric_limits<double>::quiet_NaN()), false, 0},
      {json("1"), false, 0},
  };
  for (const Case& c : cases) {
    float out = 0;
    EXPECT_EQ(engine::jsonToFloat(c.value, out), c.ok) << c.value.dump();
    EXPECT_EQ(out, c.result) << c.value.dump();
  }
  double d = 0;
  EXPECT_TRUE(engine::jsonToDouble(json(16777216), d, -16777216, 16777216));
  // The half is exact in a double but would be lost in a float, where 16777216.5 rounds to
  // 16777216 and would seem to fit.
  EXPECT_FALSE(engine::jsonToDouble(json(16777216.5), d, -16777216, 16777216));
  EXPECT_FALSE(engine::jsonToDouble(json(std::numeric_limits<double>::infinity()), d, -1e300, 1e300));
}
