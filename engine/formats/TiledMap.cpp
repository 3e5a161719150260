#include "engine/formats/TiledMap.hpp"

#include <algorithm>

namespace engine {

using nlohmann::json;

const TiledProperty* findProperty(const TiledProperties& props, const std::string& name) {
  for (const TiledProperty& p : props)
    if (p.name == name) return &p;
  return nullptr;
}

const TiledTile* TiledTileset::tile(int localId) const {
  for (const TiledTile& t : tiles)
    if (t.id == localId) return &t;
  return nullptr;
}

const TiledTileset* TiledMap::tilesetFor(uint32_t gid, int* localId) const {
  gid &= TiledGidMask;
  if (gid == 0) return nullptr;
  // Tilesets are sorted by firstGid: the last one starting at or below the gid holds it.
  const TiledTileset* found = nullptr;
  for (const TiledTileset& ts : tilesets)
    if (static_cast<uint32_t>(ts.firstGid) <= gid) found = &ts;
  if (!found) return nullptr;
  int local = static_cast<int>(gid) - found->firstGid;
  if (found->tileCount > 0 && local >= found->tileCount) return nullptr;
  if (localId) *localId = local;
  return found;
}

namespace {

// Small readers that leave the default in place for a missing key and
// report a key of the wrong kind.
struct Reader {
  std::string& error;
  std::string where;

  bool fail(const std::string& message) {
    if (error.empty()) error = (where.empty() ? "" : where + ": ") + message;
    return false;
  }
  template <typename T>
  bool number(const json& j, const char* key, T& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) return fail(std::string("'") + key + "' must be a number");
    out = j[key].get<T>();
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

bool readProperties(const json& j, TiledProperties& out, Reader r) {
  if (!j.contains("properties")) return true;
  const json& list = j["properties"];
  if (!list.is_array()) return r.fail("'properties' must be an array");
  for (const json& p : list) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
      return r.fail("a property needs a \"name\"");
    TiledProperty prop;
    prop.name = p["name"].get<std::string>();
    prop.type = "string";
    Reader pr{r.error, r.where + " property '" + prop.name + "'"};
    if (!pr.string(p, "type", prop.type) || !pr.string(p, "propertytype", prop.propertyType)) return false;
    prop.value = p.contains("value") ? p["value"] : json();
    static const char* types[] = {"bool", "int", "float", "string", "color", "file", "object", "class"};
    if (std::none_of(std::begin(types), std::end(types), [&](const char* t) { return prop.type == t; }))
      return pr.fail("unknown property type '" + prop.type + "'");
    out.push_back(std::move(prop));
  }
  return true;
}

bool readObject(const json& j, TiledObject& o, Reader r) {
  if (!j.is_object()) return r.fail("an object entry must be a JSON object");
  if (!r.number(j, "id", o.id)) return false;
  r.where += " object " + std::to_string(o.id);
  if (!r.string(j, "name", o.name)) return false;
  // Tiled 1.9 wrote the class as "class"; 1.8 and 1.10 and later as "type".
  if (!r.string(j, "type", o.cls) || (o.cls.empty() && !r.string(j, "class", o.cls))) return false;
  if (!r.number(j, "x", o.x) || !r.number(j, "y", o.y) || !r.number(j, "width", o.width) ||
      !r.number(j, "height", o.height) || !r.number(j, "rotation", o.rotation))
    return false;
  if (!r.boolean(j, "point", o.point) || !r.boolean(j, "ellipse", o.ellipse) || !r.boolean(j, "visible", o.visible))
    return false;
  if (j.contains("gid")) {
    if (!j["gid"].is_number_unsigned() && !j["gid"].is_number_integer()) return r.fail("'gid' must be a number");
    o.gid = j["gid"].get<uint32_t>() & TiledGidMask;
  }
  if (j.contains("template")) return r.fail("object templates (.tx) are not used by the game's maps");
  return readProperties(j, o.properties, r);
}

bool readLayer(const json& j, const std::string& prefix, std::vector<TiledLayer>& out, Reader r, int depth) {
  if (!j.is_object()) return r.fail("a layer must be a JSON object");
  if (depth > 16) return r.fail("groups nested too deeply");
  TiledLayer layer;
  std::string type, name;
  if (!r.string(j, "type", type) || !r.string(j, "name", name) || !r.number(j, "id", layer.id)) return false;
  layer.name = prefix.empty() ? name : prefix + "/" + name;
  r.where = "layer '" + layer.name + "'";
  if (!r.boolean(j, "visible", layer.visible) || !r.number(j, "offsetx", layer.offsetX) ||
      !r.number(j, "offsety", layer.offsetY) || !readProperties(j, layer.properties, r))
    return false;

  if (type == "group") {
    if (!j.contains("layers") || !j["layers"].is_array()) return r.fail("a group needs a \"layers\" array");
    for (const json& inner : j["layers"])
      if (!readLayer(inner, layer.name, out, r, depth + 1)) return false;
    return true;
  }
  if (type == "tilelayer") {
    layer.kind = TiledLayer::Kind::Tiles;
    if (!r.number(j, "width", layer.width) || !r.number(j, "height", layer.height)) return false;
    if (j.contains("chunks")) return r.fail("infinite maps are not used by the game; give the map a fixed size");
    if (j.contains("encoding") && j["encoding"] != "csv")
      return r.fail("tile data must be saved as CSV (Map > Map Properties > Tile Layer Format)");
    if (!j.contains("data") || !j["data"].is_array()) return r.fail("a tile layer needs a \"data\" array");
    const json& data = j["data"];
    if (layer.width < 0 || layer.height < 0 ||
        data.size() != static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height))
      return r.fail("'data' holds " + std::to_string(data.size()) + " cells, not width x height");
    layer.gids.reserve(data.size());
    layer.flips.reserve(data.size());
    for (const json& cell : data) {
      if (!cell.is_number_unsigned() && !cell.is_number_integer()) return r.fail("tile data must be numbers");
      uint32_t raw = cell.get<uint32_t>();
      layer.gids.push_back(raw & TiledGidMask);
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
    layer.kind = TiledLayer::Kind::Image;
  } else {
    return r.fail("unknown layer type '" + type + "'");
  }
  out.push_back(std::move(layer));
  return true;
}

bool readTileset(const json& j, TiledTileset& ts, Reader r) {
  if (!j.is_object()) return r.fail("a tileset must be a JSON object");
  if (!r.string(j, "name", ts.name) || !r.string(j, "image", ts.image) || !r.number(j, "tilewidth", ts.tileWidth) ||
      !r.number(j, "tileheight", ts.tileHeight) || !r.number(j, "columns", ts.columns) ||
      !r.number(j, "tilecount", ts.tileCount))
    return false;
  if (j.contains("tiles")) {
    if (!j["tiles"].is_array()) return r.fail("'tiles' must be an array");
    for (const json& t : j["tiles"]) {
      TiledTile tile;
      if (!t.is_object() || !r.number(t, "id", tile.id)) return r.fail("a tile entry needs an \"id\"");
      Reader tr{r.error, r.where + " tile " + std::to_string(tile.id)};
      if (!tr.string(t, "type", tile.type) || (tile.type.empty() && !tr.string(t, "class", tile.type)) ||
          !readProperties(t, tile.properties, tr))
        return false;
      ts.tiles.push_back(std::move(tile));
    }
  }
  return true;
}

}  // namespace

bool parseTiledMap(const std::string& text, const TiledFileReader& readFile, TiledMap& out, std::string& error) {
  out = TiledMap{};
  error.clear();
  json j = json::parse(text, nullptr, false);
  Reader r{error, ""};
  if (j.is_discarded() || !j.is_object()) return r.fail("not a Tiled map in JSON form");
  std::string type = "map";
  if (!r.string(j, "type", type)) return false;
  if (type != "map") return r.fail("not a Tiled map (type '" + type + "')");
  if (!r.string(j, "orientation", out.orientation) || !r.number(j, "width", out.width) ||
      !r.number(j, "height", out.height) || !r.number(j, "tilewidth", out.tileWidth) ||
      !r.number(j, "tileheight", out.tileHeight) || !r.number(j, "nextobjectid", out.nextObjectId))
    return false;
  bool infinite = false;
  if (!r.boolean(j, "infinite", infinite)) return false;
  if (infinite) return r.fail("infinite maps are not used by the game; give the map a fixed size");
  if (out.orientation != "orthogonal") return r.fail("the map must be orthogonal, not '" + out.orientation + "'");
  if (out.width <= 0 || out.height <= 0 || out.tileWidth <= 0 || out.tileHeight <= 0)
    return r.fail("the map needs a positive size and tile size");
  if (!readProperties(j, out.properties, Reader{error, "map"})) return false;

  if (j.contains("tilesets")) {
    if (!j["tilesets"].is_array()) return r.fail("'tilesets' must be an array");
    for (const json& t : j["tilesets"]) {
      TiledTileset ts;
      Reader tr{error, "tileset"};
      if (!t.is_object() || !tr.number(t, "firstgid", ts.firstGid)) return tr.fail("a tileset needs a \"firstgid\"");
      if (t.contains("source")) {
        if (!tr.string(t, "source", ts.source)) return false;
        tr.where = "tileset '" + ts.source + "'";
        std::string tsText;
        if (!readFile || !readFile(ts.source, tsText)) return tr.fail("cannot be read");
        json tj = json::parse(tsText, nullptr, false);
        if (tj.is_discarded()) return tr.fail("not a tileset in JSON form (.tsj)");
        if (!readTileset(tj, ts, tr)) return false;
      } else if (!readTileset(t, ts, tr)) {
        return false;
      }
      out.tilesets.push_back(std::move(ts));
    }
    std::sort(out.tilesets.begin(), out.tilesets.end(),
              [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
  }

  if (!j.contains("layers") || !j["layers"].is_array()) return r.fail("a map needs a \"layers\" array");
  for (const json& l : j["layers"])
    if (!readLayer(l, "", out.layers, Reader{error, ""}, 0)) return false;
  return true;
}

}  // namespace engine
