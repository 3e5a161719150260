// A map as the Tiled editor saves it (orthogonal map, JSON form, ".tmj"),
// read into plain records. The level converter and the game's level checker
// read maps through this one reader, so they never disagree about what a map
// says.
//
// What is understood: the map's size and tile size, tile layers (plain or
// base64-free CSV arrays as Tiled writes them in JSON), object layers,
// group layers (flattened; a nested layer's name becomes "Group/Layer"),
// custom properties of every kind Tiled offers (bool, int, float, string,
// color, file, object, class), and tilesets embedded or kept in their own
// ".tsj" file. Tile flip bits are kept apart from the tile id.
//
// A map is outside data: every number is checked against the limits below
// before it is used, so that a broken or hostile file is refused with an
// error naming the layer, object and key, and never costs more memory than
// its own size or reaches a conversion that has no meaning.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// What the reader takes at most. A level is at most a few thousand tiles
// wide; beyond these a map is a broken file, not a level.
inline constexpr int TiledMaxTiles = 4096;     // tiles along either side of a map or tile layer
inline constexpr int TiledMaxTileSize = 4096;  // pixels along either side of a tile
// Pixels either way for positions, sizes and offsets: 2^24, up to which a
// float still holds every whole pixel.
inline constexpr double TiledMaxCoordinate = 16777216.0;
inline constexpr double TiledMaxRotation = 3600.0;  // degrees either way
inline constexpr int TiledMaxValueDepth = 64;       // arrays and objects nested in a property's value

struct TiledProperty {
  std::string name;
  std::string type;          // "bool", "int", "float", "string", "color", "file", "object", "class"
  std::string propertyType;  // the custom type of a "class" property
  nlohmann::json value;
};

using TiledProperties = std::vector<TiledProperty>;

// The property of that name, or null.
const TiledProperty* findProperty(const TiledProperties& props, const std::string& name);

struct TiledObject {
  int id = 0;
  std::string name;
  std::string cls;  // the object's class (Tiled 1.9 "class", 1.8 and 1.10+ "type")
  double x = 0, y = 0, width = 0, height = 0;  // pixels, y down; tile objects anchor at the bottom left
  double rotation = 0;
  bool point = false;
  bool ellipse = false;
  uint32_t gid = 0;  // tile objects only, flip bits removed
  bool visible = true;
  TiledProperties properties;
};

struct TiledLayer {
  enum class Kind { Tiles, Objects, Image };
  Kind kind = Kind::Tiles;
  int id = 0;
  std::string name;  // with the names of its groups in front: "Group/Layer"
  bool visible = true;
  double offsetX = 0, offsetY = 0;
  // Tile layers: width x height gids, row by row from the top; 0 is empty.
  int width = 0, height = 0;
  std::vector<uint32_t> gids;   // flip bits removed
  std::vector<uint8_t> flips;   // per cell: bit 0 horizontal, bit 1 vertical, bit 2 diagonal
  std::vector<TiledObject> objects;
  TiledProperties properties;
};

struct TiledTile {
  int id = 0;  // local id in its tileset
  std::string type;  // the tile's class
  TiledProperties properties;
};

struct TiledTileset {
  int firstGid = 1;
  std::string source;  // the ".tsj" file it came from, relative to the map; "" when embedded
  std::string name;
  std::string image;   // the tile sheet, relative to the tileset file
  int tileWidth = 0, tileHeight = 0, columns = 0, tileCount = 0;
  std::vector<TiledTile> tiles;  // only the tiles that have a class or properties, by id
  const TiledTile* tile(int localId) const;
};

struct TiledMap {
  int width = 0, height = 0;          // in tiles
  int tileWidth = 0, tileHeight = 0;  // in pixels
  std::string orientation;
  int nextObjectId = 0;  // the id the editor gives the next new object
  TiledProperties properties;
  std::vector<TiledLayer> layers;  // in drawing order, groups flattened
  std::vector<TiledTileset> tilesets;  // by firstGid

  // The tileset holding a gid (flip bits removed), or null; `localId` gets its id there.
  const TiledTileset* tilesetFor(uint32_t gid, int* localId = nullptr) const;
};

// Reads the file an external tileset names (relative to the map) into `out`;
// false when it cannot be read.
using TiledFileReader = std::function<bool(const std::string& relativePath, std::string& out)>;

// Parses a map. Problems that stop the reading go into `error` and return
// false; a map that reads is not yet a valid level (that is the checker's job).
bool parseTiledMap(const std::string& text, const TiledFileReader& readFile, TiledMap& out, std::string& error);

// Flip bits Tiled stores in the top of a gid.
inline constexpr uint32_t TiledFlipHorizontal = 0x80000000u;
inline constexpr uint32_t TiledFlipVertical = 0x40000000u;
inline constexpr uint32_t TiledFlipDiagonal = 0x20000000u;
inline constexpr uint32_t TiledGidMask = 0x0FFFFFFFu;  // also drops the hexagonal-rotation bit

}  // namespace engine

