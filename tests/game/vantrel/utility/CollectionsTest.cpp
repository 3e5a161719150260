/*
 * Checks the collection helpers: lists written as text, shuffles and natural ordering. The list
 * shuffle draws from the engine's shared generator, so its tests set that state first, while the
 * array shuffle takes a seed with each call. Both work in place and are checked by sorting the
 * result back into the ascending list it came from. Natural ordering is checked through its
 * results and through the padded keys that make plain text comparison follow the numbers.
 */
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "game/vantrel/utility/collections/ArrayExtension.hpp"
#include "game/vantrel/utility/collections/IEnumerableEx.hpp"
#include "game/vantrel/utility/collections/Listf.hpp"
#include "game/vantrel/utility/collections/ToStringf.hpp"

namespace {

// The list is already ascending, so sorting a shuffled copy must give it back exactly. That shows
// no element was lost or doubled.
std::vector<int> iota(int n) {
  std::vector<int> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = i;
  return v;
}

TEST(ListText, EveryEntryIsFollowedByAComma) {
  EXPECT_EQ(ToStringf::to(std::vector<int>{}), "");
  EXPECT_EQ(ToStringf::to(std::vector<int>{1, 2, 3}), "1,2,3,");
  EXPECT_EQ(ToStringf::to(std::vector<int>{-4, 0}), "-4,0,");
  EXPECT_EQ(ToStringf::to(std::vector<std::string>{}), "");
  EXPECT_EQ(ToStringf::to(std::vector<std::string>{"a", "", "b"}), "a,,b,");
}

TEST(ListText, EmptyElementsGiveEmptyTextBeforeTheirComma) {
  // A null entry gives no text but keeps its comma, so the number of commas still equals the
  // number of entries.
  EXPECT_EQ(Listf::ToString(std::vector<const char*>{"a", nullptr, "c"}), "a,,c,");
  EXPECT_EQ(Listf::ToString(std::vector<float>{1.5f, 2.0f}), "1.5,2,");
  EXPECT_EQ(Listf::ToString(std::vector<bool>{true, false}), "True,False,");
  int seven = 7;
  // Pointers are written as the value they point to, not as an address.
  EXPECT_EQ(Listf::ToString(std::vector<int*>{&seven, nullptr}), "7,,");
}

TEST(ListShuffle, KeepsEveryElementAndFollowsTheSharedGenerator) {
  engine::Random::InitState(99);
  std::vector<int> a = iota(12);
  std::vector<int>& same = Listf::Shuffle(a);
  EXPECT_EQ(&same, &a);  // shuffled in place
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, iota(12));

  // Back to the same state as for the first shuffle: equal draws must give an equal order.
  engine::Random::InitState(99);
  std::vector<int> b = iota(12);
  Listf::Shuffle(b);
  EXPECT_EQ(a, b);

  std::vector<int> one{5};
  Listf::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{5});
  std::vector<int> none;
  EXPECT_TRUE(Listf::Shuffle(none).empty());
}

TEST(ArrayShuffle, OneSeedAlwaysGivesOneOrder) {
  std::vector<int> a = iota(20), b = iota(20), c = iota(20);
  ArrayExtension::ShuffleArray(a, 42);
  ArrayExtension::ShuffleArray(b, 42);
  ArrayExtension::ShuffleArray(c, 43);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_NE(a, iota(20));
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, iota(20));

  // A fixed-size array is accepted as well as a vector; one element stays put, and an empty list
  // comes back empty.
  std::array<std::string, 1> single{"only"};
  ArrayExtension::ShuffleArray(single, 7);
  EXPECT_EQ(single[0], "only");
  std::vector<int> empty;
  EXPECT_TRUE(ArrayExtension::ShuffleArray(empty, 7).empty());
}

TEST(ArrayShuffle, EveryOrderOfThreeComesOutAboutEquallyOften) {
  // A swap-with-anyone shuffle favours some orders by a third; Fisher-Yates
  // must not. 6000 seeds give about 1000 of each of the six orders.
  std::map<std::vector<int>, int> seen;
  // The seeds are fixed, so the counts are the same on every run and the limits below can't fail
  // by chance.
  for (int seed = 0; seed < 6000; ++seed) {
    std::vector<int> v = iota(3);
    ArrayExtension::ShuffleArray(v, seed);
    ++seen[v];
  }
  // An order gets an entry only once it has come up, so a size of 6 proves that none is missing.
  // The loop below couldn't notice a missing one.
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    EXPECT_GT(count, 880) << ToStringf::to(order);
    EXPECT_LT(count, 1120) << ToStringf::to(order);
  }
}

struct OrderCase {
  std::vector<std::string> in;
  std::vector<std::string> out;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OrderCase. It makes a failing case print its input list.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << ToStringf::to(c.in); }

class NaturalOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(NaturalOrder, NumbersCompareByValue) {
  auto sorted = IEnumerableEx::OrderByAlphaNumeric(GetParam().in, [](const std::string& s) { return s; });
  EXPECT_EQ(sorted, GetParam().out);
}

// Each run of digits counts as one number. "x2y10" and "x2y9" tie on 2 and are then decided by 9
// before 10, while "x10y1" comes last although plain text would put it first.
INSTANTIATE_TEST_SUITE_P(
    Texts, NaturalOrder,
    ::testing::Values(OrderCase{{"a10", "a9", "b1"}, {"a9", "a10", "b1"}},
                      OrderCase{{"Level12", "Level2", "Level1", "Level10"}, {"Level1", "Level2", "Level10", "Level12"}},
                      OrderCase{{"x2y10", "x2y9", "x10y1"}, {"x2y9", "x2y10", "x10y1"}},
                      OrderCase{{"b", "a", "c"}, {"a", "b", "c"}},  // no numbers: plain order
                      OrderCase{{"", "1", "a"}, {"", "1", "a"}},
                      OrderCase{{}, {}}));

TEST(NaturalOrderKeys, EqualKeysKeepTheirInputOrder) {
  // "x01" and "x1" share the key "x01"; so do "7" and "007".
  struct Item {
    std::string name;
    int id;
  };
  // Digits sort before letters, so ids 3 and 4 lead. Within each group of equal keys the ids keep
  // their input order: 3, 4 and then 1, 2, 5.
  std::vector<Item> items{{"x1", 1}, {"x01", 2}, {"007", 3}, {"7", 4}, {"x1", 5}};
  auto sorted = IEnumerableEx::OrderByAlphaNumeric(items, [](const Item& i) { return i.name; });
  std::vector<int> ids;
  for (const Item& i : sorted) ids.push_back(i.id);
  EXPECT_EQ(ids, (std::vector<int>{3, 4, 1, 2, 5}));
  // The shorter number is filled with zeros to the width of the longer one, so "a9" becomes "a009"
  // and sorts before "a100" as plain text.
  EXPECT_EQ(IEnumerableEx::AlphaNumericKeys({"a9", "a100"}), (std::vector<std::string>{"a009", "a100"}));
}

}  // namespace
