// Statics that register their reset beside their definition start from it
// and go back to it for every fresh game.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/StaticReset.hpp"

namespace {

struct Counter {
  static int value;
  static std::string label;
  static int resets;
  static void reset() {
    value = 7;
    label = "start";
    ++resets;
  }
};
int Counter::value;
std::string Counter::label;
int Counter::resets;
const engine::StaticReset resetCounter(&Counter::reset);

TEST(StaticResetTest, AStaticStartsFromItsResetAndGoesBackToItForEveryResetAll) {
  EXPECT_EQ(Counter::value, 7) << "the registrar ran the reset before main";
  EXPECT_EQ(Counter::label, "start");
  EXPECT_GE(engine::StaticReset::count(), 1u);
  Counter::value = 1;
  Counter::label = "changed";
  const int before = Counter::resets;
  engine::StaticReset::resetAll();
  EXPECT_EQ(Counter::value, 7);
  EXPECT_EQ(Counter::label, "start");
  EXPECT_EQ(Counter::resets, before + 1) << "once per resetAll";
}

}  // namespace
