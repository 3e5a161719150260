// Level ground made of square tiles, as a map editor lays them out: row 0 is
// the top row, and cell (column, row) covers x from column * cellSize.x to
// (column + 1) * cellSize.x and y from -(row + 1) * cellSize.y to
// -row * cellSize.y in the object's local units (plus `offset`), so the
// object sits at the map's top-left corner.
//
// Solid tiles are merged into as few boxes as the layout allows
// (engine/core/CellBoxes.hpp): the longest horizontal runs of each row,
// joined downwards while the rows below repeat the same run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.hpp"

namespace engine {

class TileGroundCollider2D : public Collider2D {
  GRENDIVAR_COMPONENT(TileGroundCollider2D)

 public:
  TileGroundCollider2D() = default;

  Vector2 cellSize() const { return cellSize_; }
  void setCellSize(Vector2 size);  // non-positive sizes are ignored

  // One string per row, top row first; '.' and ' ' are empty cells, any
  // other character is a solid tile. Rows may differ in length.
  const std::vector<std::string>& rows() const { return rows_; }
  void setRows(std::vector<std::string> rows);
  // `width` x `height` cells, row by row from the top; non-zero is solid.
  // A vector of the wrong size is refused with a log line.
  void setTiles(int width, int height, const std::vector<uint8_t>& solid);

  // The merged boxes in local units (without the offset).
  std::vector<Rect> boxes() const;

  // The merge itself, for tools and tests: cells are row-major from the top.
  static std::vector<Rect> mergeTiles(int width, int height, const std::vector<uint8_t>& solid, Vector2 cellSize);

  static void declare(TypeBuilder<TileGroundCollider2D>& t);

 protected:
  void collectShapes(std::vector<ColliderShape>& out) const override;

 private:
  Vector2 cellSize_{1, 1};
  std::vector<std::string> rows_;
};

}  // namespace engine
