/*
 * Turns a text map of tiles into box shapes for the collider. rows_ is the one stored form of the
 * map: setTiles translates its flags into characters, and boxes turns them back into flags for
 * mergeTiles. collectShapes then makes one box shape of each merged rectangle. Changes to the map
 * or the cell size end in shapeChanged, called after the new value is stored.
 */
#include "engine/physics/TileGroundCollider2D.hpp"

#include "engine/core/CellBoxes.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(TileGroundCollider2D, Collider2D)

void TileGroundCollider2D::declare(TypeBuilder<TileGroundCollider2D>& t) {
  t.field("cellSize", &TileGroundCollider2D::cellSize_).field("rows", &TileGroundCollider2D::rows_);
}

void TileGroundCollider2D::setCellSize(Vector2 size) {
  // Written as a negated comparison so that NaN is refused as well.
  if (!(size.x > 0) || !(size.y > 0) || size == cellSize_) return;
  cellSize_ = size;
  shapeChanged();
}

void TileGroundCollider2D::setRows(std::vector<std::string> rows) {
  rows_ = std::move(rows);
  shapeChanged();
}

void TileGroundCollider2D::setTiles(int width, int height, const std::vector<uint8_t>& solid) {
  // The signs are tested first because a negative number cast to size_t becomes a huge one.
  if (width < 0 || height < 0 || solid.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    Log::errorf("TileGroundCollider2D.setTiles: ", solid.size(), " cells given for a ", width, " x ", height,
                " map; the ground is left as it was");
    return;
  }
  std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      if (solid[static_cast<size_t>(r) * static_cast<size_t>(width) + static_cast<size_t>(c)])
        rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';
  setRows(std::move(rows));
}

std::vector<Rect> TileGroundCollider2D::mergeTiles(int width, int height, const std::vector<uint8_t>& solid,
                                                   Vector2 cell) {
  std::vector<Rect> out;
  if (width <= 0 || height <= 0 || solid.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    return out;
  std::vector<size_t> cells;
  for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i)
    if (solid[i]) cells.push_back(i);
  // Rows count downwards while y points up, so a rectangle starts at its bottom edge. A box at row
  // 1, 2 rows high, with cells 1 high gets y = -(1 + 2) = -3 and covers -3 to -1.
  for (const CellBox& b : mergeCells(width, cells))
    out.push_back({static_cast<float>(b.column) * cell.x, -static_cast<float>(b.row + b.height) * cell.y,
                   static_cast<float>(b.width) * cell.x, static_cast<float>(b.height) * cell.y});
  return out;
}

std::vector<Rect> TileGroundCollider2D::boxes() const {
  size_t width = 0;
  // The longest row sets the width and shorter ones are filled up with empty cells: "##" above "#"
  // gives the flags 1, 1, 1, 0.
  for (const std::string& r : rows_) width = r.size() > width ? r.size() : width;
  std::vector<uint8_t> solid(width * rows_.size(), 0);
  for (size_t r = 0; r < rows_.size(); ++r)
    for (size_t c = 0; c < rows_[r].size(); ++c) {
      char ch = rows_[r][c];
      solid[r * width + c] = (ch != '.' && ch != ' ') ? 1 : 0;
    }
  // cellSize_ is also a declared field, which can be written without the check in setCellSize.
  Vector2 cell = (cellSize_.x > 0 && cellSize_.y > 0) ? cellSize_ : Vector2{1, 1};
  return mergeTiles(static_cast<int>(width), static_cast<int>(rows_.size()), solid, cell);
}

void TileGroundCollider2D::collectShapes(std::vector<ColliderShape>& out) const {
  for (const Rect& r : boxes()) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = r.center();
    s.size = r.size();
    out.push_back(s);
  }
}

}  // namespace engine
