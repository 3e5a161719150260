/*
 * Parses the JSON text of a Tiled map into a TiledMap and answers lookups on the result by
 * property name, tile id and gid. parseTiledMap resets its outputs and calls readMap, which checks
 * the header, then reads tilesets, then layers, handing nested values to smaller readers that
 * return false at the first problem. They share one error string through Reader, whose location
 * prefix grows more exact on the way down. The lookups rely on the order in which the readers sort
 * tiles and tilesets, so code that fills these lists by other means must sort them too.
 */
#include "engine/formats/TiledMap.hpp"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "engine/core/JsonNumbers.hpp"

namespace engine {

using nlohmann::json;

// A linear search, so of two properties with one name the first is found. The pointer leads into
// `props` and is good only while that list is alive and unchanged.
const TiledProperty* findProperty(const TiledProperties& props, const std::string& name) {
  for (const TiledProperty& p : props)
    if (p.name == name) return &p;
  return nullptr;
}

// Gives null for a tile without an entry of its own, which is normal: a tileset need not list its
// plain tiles. The pointer leads into `tiles`.
const TiledTile* TiledTileset::tile(int localId) const {
  // Tiles are sorted by id (stably, so the first of two with one id wins).
  auto it = std::lower_bound(tiles.begin(), tiles.end(), localId,
                             [](const TiledTile& t, int id) { return t.id < id; });
  return it != tiles.end() && it->id == localId ? &*it : nullptr;
}

// Splits a gid into its tileset and the tile's id within it. With tilesets starting at 1 and 101,
// gid 105 (flip bits are masked off first) finds the second one and local id 4. `localId` may be
// null, and is written only when a tileset is found.
const TiledTileset* TiledMap::tilesetFor(uint32_t gid, int* localId) const {
  gid &= TiledGidMask;
  if (gid == 0) return nullptr;
  // Tilesets are sorted by firstGid: the last one starting at or below the gid holds it.
  auto after = std::upper_bound(tilesets.begin(), tilesets.end(), gid, [](uint32_t g, const TiledTileset& ts) {
    // The cast makes both sides unsigned. It cannot turn a start into a huge number for a parsed
    // map, because readMap refuses a firstgid below 1.
    return g < static_cast<uint32_t>(ts.firstGid);
  });
  // No tileset starts at or below this gid, so there is no element before `after` to step back to.
  if (after == tilesets.begin()) return nullptr;
  const TiledTileset* found = &*(after - 1);
  int local = static_cast<int>(gid) - found->firstGid;
  // Catches gids in the gap between two tilesets: with 50 tiles starting at 1, gid 60 gives local
  // id 59 and is refused. A tileCount of 0 counts as unknown and sets no upper limit.
  if (found->tileCount > 0 && local >= found->tileCount) return nullptr;
  if (localId) *localId = local;
  return found;
}

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
// The largest gid left once the flip bits are gone; it also bounds tile ids and counts, so that
// they fit an int.
constexpr int kGidMax = static_cast<int>(TiledGidMask);

// Whether a value holds no arrays or objects nested deeper than `limit`,
// found without recursion, so that a value nested a million deep is refused
// before anything copies it (copying is recursive).
bool nestedWithin(const json& value, int limit) {
  // The work list pairs a value with the number of containers around it. With a limit of 1, [1]
  // passes, but [[1]] fails because its inner array is met at depth 1. A plain number or string
  // passes under any limit.
  std::vector<std::pair<const json*, int>> todo{{&value, 0}};
  while (!todo.empty()) {
    auto [v, depth] = todo.back();
    todo.pop_back();
    if (!v->is_structured()) continue;
    if (depth >= limit) return false;
    for (const json& inner : *v) todo.emplace_back(&inner, depth + 1);
  }
  return true;
}

// Small readers that leave the default in place for a missing key and
// report a key of the wrong kind or out of range.
struct Reader {
  // A reference, so copies of a Reader report into the same string, while `where` is copied by
  // value: a callee can extend its location without changing the caller's.
  std::string& error;
  std::string where;

  bool fail(const std::string& message) {
    // The first message is kept, being the one closest to the problem. It is written only into an
    // empty string, so the caller must clear `error` beforehand.
    if (error.empty()) error = (where.empty() ? "" : where + ": ") + message;
    return false;
  }
  bool integer(const json& j, const char* key, int& out, int lo, int hi) {
    // This test has to come before j[key]: on a const json object, operator[] with a missing key
    // is undefined behaviour.
    if (!j.contains(key)) return true;
    if (jsonToInt(j[key], out, lo, hi)) return true;
    return fail(std::string("'") + key + "' must be a whole number" +
                (lo == kIntMin && hi == kIntMax ? std::string()
                                                : " from " + std::to_string(lo) + " to " + std::to_string(hi)));
  }
  bool coordinate(const json& j, const char* key, double& out, double limit = TiledMaxCoordinate) {
    if (!j.contains(key)) return true;
    if (jsonToDouble(j[key], out, -limit, limit)) return true;
    return fail(std::string("'") + key + "' must be a number from " + std::to_string(static_cast<long long>(-limit)) +
                " to " + std::to_string(static_cast<long long>(limit)));
  }
  // A gid with its flip bits: 32 bits. `rule` says what it must be ("'gid' must be a whole number").
  bool gid(const json& v, const char* rule, uint32_t& out) {
    // Read through 64 bits because a flip flag in the top bit puts the raw value beyond what an
    // int can hold.
    int64_t raw = 0;
    if (!jsonToInt64(v, raw, 0, 0xFFFFFFFFll)) return fail(std::string(rule) + " from 0 to 4294967295");
    out = static_cast<uint32_t>(raw);
    return true;
  }
  bool string(const json& j, const char* key, std::string& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) return fail(std::string("'") + key + "' must be a string");
    out = j[key].get<std::string>();
    return true;
  }
  bool boolean(const json& j, const char* key, bool& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) return fail(std::string("'") + key + "' must be true or false");
    out = j[key].get<bool>();
    return true;
  }
};

// Appends to `out` in file order. On failure the properties read so far stay there; parseTiledMap
// throws the whole map away in that case.
bool readProperties(const json& j, TiledProperties& out, Reader r) {
  if (!j.contains("properties")) return true;
  const json& list = j["properties"];
  if (!list.is_array()) return r.fail("'properties' must be an array");
  for (const json& p : list) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
      return r.fail("a property needs a \"name\"");
    TiledProperty prop;
    prop.name = p["name"].get<std::string>();
    // Stands when the entry has no "type" key, so such a property is taken as a string.
    prop.type = "string";
    Reader pr{r.error, r.where + " property '" + prop.name + "'"};
    if (!pr.string(p, "type", prop.type) || !pr.string(p, "propertytype", prop.propertyType)) return false;
    if (p.contains("value")) {
      // Must run before the assignment below, which copies the value recursively and could exhaust
      // the stack on a very deep one.
      if (!nestedWithin(p["value"], TiledMaxValueDepth))
        return pr.fail("the value is nested more than " + std::to_string(TiledMaxValueDepth) + " deep");
      prop.value = p["value"];
    }
    static const char* types[] = {"bool", "int", "float", "string", "color", "file", "object", "class"};
    if (std::none_of(std::begin(types), std::end(types), [&](const char* t) { return prop.type == t; }))
      return pr.fail("unknown property type '" + prop.type + "'");
    out.push_back(std::move(prop));
  }
  return true;
}

bool readObject(const json& j, TiledObject& o, Reader r) {
  if (!j.is_object()) return r.fail("an object entry must be a JSON object");
  if (!r.integer(j, "id", o.id, kIntMin, kIntMax)) return false;
  // The id is read first so that later messages can name the object, as in "layer 'Spawns' object
  // 7: 'x' must be a number...". `r` is this call's own copy, so the next object starts again from
  // the layer's prefix.
  r.where += " object " + std::to_string(o.id);
  if (!r.string(j, "name", o.name)) return false;
  // Tiled 1.9 wrote the class as "class"; 1.8 and 1.10 and later as "type".
  if (!r.string(j, "type", o.cls) || (o.cls.empty() && !r.string(j, "class", o.cls))) return false;
  if (!r.coordinate(j, "x", o.x) || !r.coordinate(j, "y", o.y) || !r.coordinate(j, "width", o.width) ||
      !r.coordinate(j, "height", o.height) || !r.coordinate(j, "rotation", o.rotation, TiledMaxRotation))
    return false;
  if (!r.boolean(j, "point", o.point) || !r.boolean(j, "ellipse", o.ellipse) || !r.boolean(j, "visible", o.visible))
    return false;
  if (j.contains("gid")) {
    uint32_t raw = 0;
    if (!r.gid(j["gid"], "'gid' must be a whole number", raw)) return false;
    // Only the tile's gid is kept for an object; its flip bits are dropped here.
    o.gid = raw & TiledGidMask;
  }
  if (j.contains("template")) return r.fail("object templates (.tx) are not used by the game's maps");
  return readProperties(j, o.properties, r);
}

// Flattens groups: their inner layers go straight into `out` in file order, with the group's path
// before their names. A layer "Ground" inside group "Cave" becomes "Cave/Ground".
bool readLayer(const json& j, const std::string& prefix, std::vector<TiledLayer>& out, Reader r, int depth) {
  if (!j.is_object()) return r.fail("a layer must be a JSON object");
  // Bounds the recursion. Top-level layers have depth 0, so a layer inside 16 groups is still read
  // and one inside 17 is refused.
  if (depth > 16) return r.fail("groups nested too deeply");
  TiledLayer layer;
  std::string type, name;
  if (!r.string(j, "type", type) || !r.string(j, "name", name) || !r.integer(j, "id", layer.id, kIntMin, kIntMax))
    return false;
  layer.name = prefix.empty() ? name : prefix + "/" + name;
  // Replaces the prefix instead of extending it, as layer.name already holds the path through the
  // outer groups.
  r.where = "layer '" + layer.name + "'";
  if (!r.boolean(j, "visible", layer.visible) || !r.coordinate(j, "offsetx", layer.offsetX) ||
      !r.coordinate(j, "offsety", layer.offsetY) || !readProperties(j, layer.properties, r))
    return false;

  if (type == "group") {
    if (!j.contains("layers") || !j["layers"].is_array()) return r.fail("a group needs a \"layers\" array");
    for (const json& inner : j["layers"])
      if (!readLayer(inner, layer.name, out, r, depth + 1)) return false;
    // Returns before the push_back at the end, so the group itself never becomes a layer.
    return true;
  }
  if (type == "tilelayer") {
    layer.kind = TiledLayer::Kind::Tiles;
    if (!r.integer(j, "width", layer.width, 0, TiledMaxTiles) ||
        !r.integer(j, "height", layer.height, 0, TiledMaxTiles))
      return false;
    if (j.contains("chunks")) return r.fail("infinite maps are not used by the game; give the map a fixed size");
    // A missing "encoding" passes, since the cells are then a plain array as with "csv". Any other
    // value, even one that is not a string, is refused.
    if (j.contains("encoding") && j["encoding"] != "csv")
      return r.fail("tile data must be saved as CSV (Map > Map Properties > Tile Layer Format)");
    if (!j.contains("data") || !j["data"].is_array()) return r.fail("a tile layer needs a \"data\" array");
    const json& data = j["data"];
    // Widened before multiplying so that the product is not computed in int. Code indexing by row
    // and column can rely on the cell count matching the size.
    if (data.size() != static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height))
      return r.fail("'data' holds " + std::to_string(data.size()) + " cells, not width x height");
    layer.gids.reserve(data.size());
    layer.flips.reserve(data.size());
    for (const json& cell : data) {
      uint32_t raw = 0;
      if (!r.gid(cell, "tile data must be whole numbers", raw)) return false;
      layer.gids.push_back(raw & TiledGidMask);
      // Packs the flips into the low three bits: a cell flipped horizontally and diagonally gives
      // 1 | 4 = 5. `flips` and `gids` run in parallel, one entry per cell in each.
      layer.flips.push_back(static_cast<uint8_t>(((raw & TiledFlipHorizontal) ? 1 : 0) |
                                                 ((raw & TiledFlipVertical) ? 2 : 0) |
                                                 ((raw & TiledFlipDiagonal) ? 4 : 0)));
    }
  } else if (type == "objectgroup") {
    layer.kind = TiledLayer::Kind::Objects;
    if (j.contains("objects")) {
      if (!j["objects"].is_array()) return r.fail("'objects' must be an array");
      for (const json& o : j["objects"]) {
        TiledObject obj;
        if (!readObject(o, obj, r)) return false;
        layer.objects.push_back(std::move(obj));
      }
    }
  } else if (type == "imagelayer") {
    // Just the kind and the common fields are kept; the picture itself is not read.
    layer.kind = TiledLayer::Kind::Image;
  } else {
    return r.fail("unknown layer type '" + type + "'");
  }
  out.push_back(std::move(layer));
  return true;
}

// Serves both tilesets embedded in the map and external ones. It leaves firstGid alone, because
// that belongs to the map and the caller has already set it.
bool readTileset(const json& j, TiledTileset& ts, Reader r) {
  if (!j.is_object()) return r.fail("a tileset must be a JSON object");
  if (!r.string(j, "name", ts.name) || !r.string(j, "image", ts.image) ||
      !r.integer(j, "tilewidth", ts.tileWidth, 0, TiledMaxTileSize) ||
      !r.integer(j, "tileheight", ts.tileHeight, 0, TiledMaxTileSize) ||
      !r.integer(j, "columns", ts.columns, 0, kGidMax) || !r.integer(j, "tilecount", ts.tileCount, 0, kGidMax))
    return false;
  if (j.contains("tiles")) {
    if (!j["tiles"].is_array()) return r.fail("'tiles' must be an array");
    for (const json& t : j["tiles"]) {
      TiledTile tile;
      // The id is demanded here because Reader::integer accepts a missing key, which would leave
      // the entry under a default id.
      if (!t.is_object() || !t.contains("id")) return r.fail("a tile entry needs an \"id\"");
      if (!r.integer(t, "id", tile.id, 0, kGidMax)) return false;
      Reader tr{r.error, r.where + " tile " + std::to_string(tile.id)};
      if (!tr.string(t, "type", tile.type) || (tile.type.empty() && !tr.string(t, "class", tile.type)) ||
          !readProperties(t, tile.properties, tr))
        return false;
      ts.tiles.push_back(std::move(tile));
    }
    std::stable_sort(ts.tiles.begin(), ts.tiles.end(),
                     [](const TiledTile& a, const TiledTile& b) { return a.id < b.id; });
  }
  return true;
}

bool readMap(const std::string& text, const TiledFileReader& readFile, TiledMap& out, std::string& error) {
  // The last argument turns exceptions off: broken text comes back as a discarded value, which is
  // tested below.
  json j = json::parse(text, nullptr, false);
  Reader r{error, ""};
  if (j.is_discarded() || !j.is_object()) return r.fail("not a Tiled map in JSON form");
  std::string type = "map";
  if (!r.string(j, "type", type)) return false;
  if (type != "map") return r.fail("not a Tiled map (type '" + type + "')");
  bool infinite = false;
  if (!r.boolean(j, "infinite", infinite)) return false;
  if (infinite) return r.fail("infinite maps are not used by the game; give the map a fixed size");
  if (!r.string(j, "orientation", out.orientation) || !r.integer(j, "width", out.width, 1, TiledMaxTiles) ||
      !r.integer(j, "height", out.height, 1, TiledMaxTiles) ||
      !r.integer(j, "tilewidth", out.tileWidth, 1, TiledMaxTileSize) ||
      !r.integer(j, "tileheight", out.tileHeight, 1, TiledMaxTileSize) ||
      !r.integer(j, "nextobjectid", out.nextObjectId, 0, kIntMax))
    return false;
  if (out.orientation != "orthogonal") return r.fail("the map must be orthogonal, not '" + out.orientation + "'");
  if (!readProperties(j, out.properties, Reader{error, "map"})) return false;

  if (j.contains("tilesets")) {
    if (!j["tilesets"].is_array()) return r.fail("'tilesets' must be an array");
    for (const json& t : j["tilesets"]) {
      TiledTileset ts;
      Reader tr{error, "tileset"};
      if (!t.is_object() || !t.contains("firstgid")) return tr.fail("a tileset needs a \"firstgid\"");
      if (!tr.integer(t, "firstgid", ts.firstGid, 1, kGidMax)) return false;
      if (t.contains("source")) {
        if (!tr.string(t, "source", ts.source)) return false;
        tr.where = "tileset '" + ts.source + "'";
        std::string tsText;
        // An empty `readFile` is tested first, since calling it would throw. A map with only
        // embedded tilesets can therefore be parsed without one.
        if (!readFile || !readFile(ts.source, tsText)) return tr.fail("cannot be read");
        json tj = json::parse(tsText, nullptr, false);
        if (tj.is_discarded()) return tr.fail("not a tileset in JSON form (.tsj)");
        if (!readTileset(tj, ts, tr)) return false;
      } else if (!readTileset(t, ts, tr)) {
        return false;
      }
      out.tilesets.push_back(std::move(ts));
    }
    // tilesetFor's binary search needs this order. Of two tilesets with one firstgid, the stable
    // sort keeps the later one last, and that is the one tilesetFor finds.
    std::stable_sort(out.tilesets.begin(), out.tilesets.end(),
                     [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
  }

  if (!j.contains("layers") || !j["layers"].is_array()) return r.fail("a map needs a \"layers\" array");
  for (const json& l : j["layers"])
    if (!readLayer(l, "", out.layers, Reader{error, ""}, 0)) return false;
  return true;
}

}  // namespace

bool parseTiledMap(const std::string& text, const TiledFileReader& readFile, TiledMap& out, std::string& error) {
  // Readers append to the lists in `out` and leave defaults for missing keys, so anything from an
  // earlier parse would leak into this map.
  out = TiledMap{};
  error.clear();
  try {
    if (readMap(text, readFile, out, error)) return true;
  } catch (const std::exception& e) {
    // The checks above leave nothing to throw but a failed allocation; it
    // still is one refused map, not a stopped game.
    error = std::string("cannot be read: ") + e.what();
  }
  // Reached after a refusal or an exception alike: the half-filled map is dropped, so on false the
  // caller gets a default TiledMap and the reason in `error`.
  out = TiledMap{};
  return false;
}

}  // namespace engine
