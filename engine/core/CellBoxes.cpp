#include "engine/core/CellBoxes.hpp"

#include <map>
#include <utility>

namespace engine {

std::vector<CellBox> mergeCells(int width, const std::vector<size_t>& cells) {
  std::vector<CellBox> boxes;
  if (width <= 0) return boxes;
  const size_t w = static_cast<size_t>(width);
  // Runs of the row above that are still open downwards: (start, end) -> box.
  std::map<std::pair<int, int>, size_t> open, next;
  size_t i = 0;
  int openRow = -2;  // the row `open` belongs to
  while (i < cells.size()) {
    const int row = static_cast<int>(cells[i] / w);
    if (row != openRow + 1) open.clear();  // an empty row in between ends every box
    next.clear();
    while (i < cells.size() && static_cast<int>(cells[i] / w) == row) {
      const int start = static_cast<int>(cells[i] % w);
      int end = start + 1;
      size_t last = cells[i];
      ++i;
      // A run goes on while the next filled cell is the next one of the row.
      while (i < cells.size() && cells[i] <= last + 1 && static_cast<int>(cells[i] / w) == row) {
        if (cells[i] == last + 1) ++end;
        last = cells[i];
        ++i;
      }
      const std::pair<int, int> run{start, end};
      auto it = open.find(run);
      if (it != open.end()) {
        boxes[it->second].height += 1;
        next[run] = it->second;
      } else {
        next[run] = boxes.size();
        boxes.push_back({start, row, end - start, 1});
      }
    }
    std::swap(open, next);
    openRow = row;
  }
  return boxes;
}

}  // namespace engine
