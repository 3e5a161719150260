/*
 * Checks rotations, the seeded number generator and the text helpers directly, without a world or
 * fixture. Rotations are compared within a small tolerance, while numbers from equal seeds and
 * formatted text must match exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Text.hpp"

using namespace engine;

TEST(MathTest, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0}, {0, 180, 0}, {0, 0, 90}, {30, 45, 60}, {0, 0, 270}, {-70, 120, 0}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::euler(e);
    Quaternion back = Quaternion::euler(q.eulerAngles());
    // Different angle triples can describe the same rotation, so the test compares where both turn
    // a point instead of the angles themselves.
    Vector3 probe{1, 2, 3};
    Vector3 a = q * probe, b = back * probe;
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
}

TEST(MathTest, ZRotationTurnsAnticlockwise) {
  Vector3 v = Quaternion::euler({0, 0, 90}) * Vector3{1, 0, 0};
  EXPECT_NEAR(v.x, 0, 1e-6f);
  EXPECT_NEAR(v.y, 1, 1e-6f);
}

TEST(MathTest, IntegerRangeExcludesItsUpperBoundAndFloatRangeIncludesBoth) {
  Rng rng(7);
  bool sawMinusOne = false, sawZero = false;
  for (int i = 0; i < 1000; ++i) {
    int r = rng.range(0, 2) - 1;
    ASSERT_TRUE(r == -1 || r == 0);
    (r == -1 ? sawMinusOne : sawZero) = true;
    float f = rng.range(-10.0f, 10.0f);
    ASSERT_GE(f, -10.0f);
    ASSERT_LE(f, 10.0f);
  }
  EXPECT_TRUE(sawMinusOne && sawZero);
  // An empty integer range gives back its lower bound.
  EXPECT_EQ(rng.range(5, 5), 5);
}

TEST(MathTest, SameSeedSameNumbers) {
  Rng a(99), b(99);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next(), b.next());
}

TEST(TextTest, NumbersInTheirShortestForm) {
  EXPECT_EQ(toText(12.5f), "12.5");
  EXPECT_EQ(toText(0.1f), "0.1");
  EXPECT_EQ(toText(3.0f), "3");
  EXPECT_EQ(toText(-0.0f), "0");
  EXPECT_EQ(str("Pool:", 0), "Pool:0");
  // Placeholders go by index, not by order, and {2} stays as written because only two values are
  // given.
  EXPECT_EQ(format("a {1} b {0} {2}", {"x", "y"}), "a y b x {2}");
}

TEST(TextTest, Utf8RoundTripAndMalformedBytes) {
  std::string s = "关卡 level";
  EXPECT_EQ(utf8Encode(utf8Decode(s)), s);
  // Two Chinese characters, a space and five letters make 8 code points, though the string has
  // more bytes.
  EXPECT_EQ(utf8Decode(s).size(), 8u);
  // The last two bytes begin a three-byte character that is cut short; together they become one
  // U+FFFD, not two.
  std::u32string bad = utf8Decode(std::string("a\xE5\x85", 3));
  EXPECT_EQ(bad, (std::u32string{U'a', 0xFFFD}));
}
