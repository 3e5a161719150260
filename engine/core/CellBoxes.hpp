// Cells of a grid merged into boxes the way level ground is merged: the
// longest horizontal runs of each row, joined downwards while the rows below
// repeat the same run. A floor's walking surface is therefore one unbroken
// edge, and a level's ground is a handful of boxes rather than one per tile.
//
// The merge takes the filled cells as a list, so its cost follows the cells
// that are filled, not the grid's area: a map with thousands of different
// tile pictures merges each picture's few cells on their own.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A box in cells: `column` and `row` of its top-left cell (row 0 at the top).
struct CellBox {
  int column = 0, row = 0, width = 0, height = 0;
  bool operator==(const CellBox& o) const {
    return column == o.column && row == o.row && width == o.width && height == o.height;
  }
};

// `cells` are row-major indices (row * width + column) of a grid `width`
// cells wide, in increasing order; repeats are ignored. Boxes come in the
// order their top rows are met, left to right.
std::vector<CellBox> mergeCells(int width, const std::vector<size_t>& cells);

}  // namespace engine
