/*
 * Pins the JSON text that the one- and two-parameter forms of Serialization write and read back: a
 * list under one key, a map as two parallel arrays. Written text is parsed before it is compared,
 * so spacing does not matter. Reads also run on uneven, missing, repeated and malformed input,
 * with the failures counted through a log capture.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "game/vantrel/utility/collections/Serialization.hpp"

namespace {

using nlohmann::json;

TEST(ListWrapper, IsStoredUnderTarget) {
  Serialization<int> s(std::vector<int>{3, 1, 2});
  EXPECT_EQ(json::parse(s.Write()), json::parse(R"({"target":[3,1,2]})"));

  Serialization<std::string> back;
  ASSERT_TRUE(back.Read(R"({"target":["a","b"]})"));
  EXPECT_EQ(back.ToList(), (std::vector<std::string>{"a", "b"}));
  // The wrapper still holds a and b here, so the read has to replace the old list.
  ASSERT_TRUE(back.Read("{}"));  // nothing stored: an empty list
  EXPECT_TRUE(back.ToList().empty());
}

TEST(DictionaryWrapper, IsStoredAsKeysAndValuesInTheDictionarysOrder) {
  // The map iterates by key, so bombs comes before gold and the values must follow as 2, 5.
  Serialization<std::string, int> s(std::map<std::string, int>{{"gold", 5}, {"bombs", 2}});
  EXPECT_EQ(json::parse(s.Write()), json::parse(R"({"keys":["bombs","gold"],"values":[2,5]})"));
  Serialization<std::string, int> back;
  ASSERT_TRUE(back.Read(s.Write()));
  EXPECT_EQ(back.ToDictionary(), s.ToDictionary());
}

struct PairsCase {
  const char* stored;
  std::map<int, std::string> read;
};

void PrintTo(const PairsCase& c, std::ostream* os) { *os << c.stored; }

class DictionaryRead : public ::testing::TestWithParam<PairsCase> {};

TEST_P(DictionaryRead, TakesAsManyPairsAsTheShorterListHolds) {
  Serialization<int, std::string> s;
  ASSERT_TRUE(s.Read(GetParam().stored));
  EXPECT_EQ(s.ToDictionary(), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, DictionaryRead,
    ::testing::Values(PairsCase{R"({"keys":[1,2,3],"values":["a","b"]})", {{1, "a"}, {2, "b"}}},
                      PairsCase{R"({"keys":[1],"values":["a","b","c"]})", {{1, "a"}}},
                      PairsCase{R"({"keys":[],"values":["a"]})", {}},
                      PairsCase{R"({"values":["a"]})", {}},
                      // A key stored twice keeps its first value instead of failing the read.
                      PairsCase{R"({"keys":[4,4],"values":["first","second"]})", {{4, "first"}}}));

TEST(WrapperRead, BadTextIsLoggedAndLeavesAnEmptyWrapper) {
  engine::LogCapture log;
  Serialization<int, int> d;
  // Filled beforehand, so that an empty map after the failed read shows the old pair was dropped.
  d.target = {{1, 1}};
  EXPECT_FALSE(d.Read("not json"));
  EXPECT_TRUE(d.ToDictionary().empty());
  EXPECT_FALSE(d.Read(R"({"keys":"oops","values":[1]})"));
  Serialization<int> l(std::vector<int>{9});
  EXPECT_FALSE(l.Read(R"({"target":[1,"two"]})"));
  EXPECT_TRUE(l.ToList().empty());
  // Two failed reads on d and one on l make three.
  EXPECT_EQ(log.count("Serialization:"), 3);
}

}  // namespace
