// Filled cells of a grid merged into boxes: runs per row, joined downwards
// while the same run repeats in the very next row.
#include <gtest/gtest.h>

#include "engine/core/CellBoxes.hpp"

using engine::CellBox;
using engine::mergeCells;

TEST(CellBoxesTest, RunsJoinDownwardsOnlyWhileTheNextRowRepeatsThem) {
  struct Case {
    const char* what;
    int width;
    std::vector<size_t> cells;
    std::vector<CellBox> boxes;  // column, row, width, height
  };
  const Case cases[] = {
      {"nothing filled", 4, {}, {}},
      {"a grid without width", 0, {0, 1}, {}},
      {"one cell", 3, {4}, {{1, 1, 1, 1}}},
      {"a two-deep floor", 3, {0, 1, 2, 3, 4, 5}, {{0, 0, 3, 2}}},
      {"a gap splits a row", 5, {0, 1, 3, 4}, {{0, 0, 2, 1}, {3, 0, 2, 1}}},
      // The last cell of a row and the first of the next are not neighbours.
      {"no run across a row's end", 3, {2, 3}, {{2, 0, 1, 1}, {0, 1, 1, 1}}},
      {"an empty row ends the box above", 2, {0, 1, 4, 5}, {{0, 0, 2, 1}, {0, 2, 2, 1}}},
      {"a wider run below starts a box of its own", 4, {0, 1, 4, 5, 6, 7}, {{0, 0, 2, 1}, {0, 1, 4, 1}}},
      {"repeated cells count once", 3, {0, 0, 1, 1, 3, 4}, {{0, 0, 2, 2}}},
      {"far apart cells of a huge grid", 1000000, {5, 2000000005}, {{5, 0, 1, 1}, {5, 2000, 1, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(mergeCells(c.width, c.cells), c.boxes) << c.what;
}
