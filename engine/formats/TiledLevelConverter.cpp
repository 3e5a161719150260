/*
 * Turns a Tiled map into the JSON template of a level: tile layers become a collider and merged
 * sprites, object layers become groups of markers and template instances. Text enters at
 * `convertText`, which parses it and calls `convert`; that runs one `Converter`, which names the
 * markers first and then builds the layers in map order, passing object properties through
 * `propertyToFieldValue`. Pixels with y down become units of one tile with y up. A problem that
 * refuses the map returns false with `error` set, while lesser ones are gathered as warnings and
 * the level is still made.
 */
#include "engine/formats/TiledLevelConverter.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <string_view>

#include "engine/core/CellBoxes.hpp"
#include "engine/core/JsonNumbers.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

using nlohmann::json;

namespace {

// Numbers in the output are rounded to 1/10000 of a unit, so that a map
// saved twice gives the same template and positions read cleanly in logs.
double tidy(double v) {
  double r = std::round(v * 10000.0) / 10000.0;
  // Rounding a tiny negative number gives -0.0, as does negating a zero offset; this makes both a
  // plain 0.
  return r == 0 ? 0.0 : r;
}

// A property of another type counts as absent: "solid" saved as the string "false" gives the
// fallback.
bool boolProperty(const TiledProperties& props, const std::string& name, bool fallback) {
  const TiledProperty* p = findProperty(props, name);
  return p && p->value.is_boolean() ? p->value.get<bool>() : fallback;
}

std::string stringProperty(const TiledProperties& props, const std::string& name, const std::string& fallback) {
  const TiledProperty* p = findProperty(props, name);
  return p && p->value.is_string() ? p->value.get<std::string>() : fallback;
}

// Object names become path segments of references, so they may not hold '/'.
std::string safeName(std::string name) {
  for (char& c : name)
    if (c == '/' || c == ':') c = '.';
  return name;
}

// Names not used yet among siblings: the wanted name, else "<name>_<id>",
// else "<name>_<id>_2", "_3", ... (a count kept per name, so that a map of
// many objects of one name and id costs no more than its objects).
class UniqueNames {
 public:
  // Three siblings "Coin" with id 7 become "Coin", "Coin_7" and "Coin_7_2". Counted names are
  // still checked against `used_`, because an object may literally be called "Coin_7_2".
  std::string take(const std::string& wanted, int id) {
    if (used_.insert(wanted).second) return wanted;
    const std::string base = wanted + "_" + std::to_string(id);
    if (used_.insert(base).second) return base;
    int& n = next_[base];
    if (n < 2) n = 2;
    for (;;) {
      std::string name = base + "_" + std::to_string(n++);
      if (used_.insert(name).second) return name;
    }
  }

 private:
  std::set<std::string> used_;
  std::map<std::string, int> next_;
};

// Tile pictures without a sprite that are named one by one; the rest are counted.
constexpr int kSpriteWarnings = 5;

// "#aarrggbb" (Tiled) or "#rrggbb" to the engine's "#rrggbbaa".
bool tiledColor(const std::string& s, std::string& out) {
  if (s.size() == 7 && s[0] == '#') {
    out = s;
    return true;
  }
  // Tiled puts alpha first, the engine last: "#80ff0000" becomes "#ff000080".
  if (s.size() == 9 && s[0] == '#') {
    out.assign(1, '#');
    out.append(s, 3, 6);  // rrggbb
    out.append(s, 1, 2);  // aa
    return true;
  }
  return false;
}

// "1, 0", "1 0" or "[1, 0]" as a JSON array of numbers.
bool numberList(const std::string& s, json& out) {
  // Text without a bracket is rewritten as a JSON array, then parsed. Spaces are held back until
  // the next character shows whether they stood for a comma: "1 0" gives "[1,0]", while "1, 0"
  // gives the same without a second comma. `lastComma` starts true so that leading spaces add
  // none.
  std::string text = s;
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  if (text[first] != '[') {
    for (char& c : text)
      if (c == ' ' || c == ';') c = c == ';' ? ',' : ' ';
    std::string joined;
    bool lastSpace = false, lastComma = true;
    for (char c : text) {
      if (c == ' ') {
        lastSpace = true;
        continue;
      }
      if (lastSpace && !lastComma && c != ',') joined += ',';
      lastSpace = false;
      joined += c;
      lastComma = c == ',';
    }
    text = "[" + joined + "]";
  }
  // The last argument turns parse exceptions off; bad text comes back as a discarded value. `out`
  // is written after every check has passed, so a refusal leaves it as it was.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_array() || j.empty()) return false;
  for (const json& v : j)
    if (!v.is_number()) return false;
  out = j;
  return true;
}

bool isVectorKind(const std::string& kind) {
  return kind == "Vector2" || kind == "Vector3" || kind == "Vector4" || kind == "Rect";
}

// Holds the state of one conversion. It borrows the map, settings and result and keys a table by
// the addresses of the map's objects, so the map must stay alive and unchanged while it runs.
class Converter {
 public:
  Converter(const TiledMap& map, const TiledLevelSettings& settings, TiledConversion& out)
      : map_(map), settings_(settings), out_(out) {}

  bool run(const std::string& resourcePath, std::string& error) {
    if (map_.tileWidth != map_.tileHeight) {
      error = "tiles must be square (one tile is one world unit)";
      return false;
    }
    if (!settings_.templateForClass) {
      error = "the game gave no template lookup for the map's classes";
      return false;
    }
    // Tile width in pixels is the divisor for every pixel position, in x and y alike, which is why
    // the tiles have to be square.
    unit_ = map_.tileWidth;
    // Has to come before the layers are built: `object` takes marker names and reference targets
    // from the tables filled here.
    indexObjects();

    std::string name = resourcePath.substr(resourcePath.rfind('/') + 1);
    json& root = out_.root;
    root = json::object();
    root["name"] = name;
    json children = json::array();
    // Must hand out the same names as `usedRoot` in `indexObjects`, or references would point at
    // groups that do not exist. Both loops therefore take a name for each layer in map order,
    // image layers included: two layers "Props" with ids 3 and 5 are "Props" and "Props_5" in
    // both.
    UniqueNames usedRootNames;
    TiledLevelStart start;
    for (const TiledLayer& layer : map_.layers) {
      std::string layerName = usedRootNames.take(safeName(layer.name), layer.id);
      if (layer.kind == TiledLayer::Kind::Tiles) {
        json ground;
        if (!tileLayer(layer, layerName, ground, error)) return false;
        children.push_back(std::move(ground));
      } else if (layer.kind == TiledLayer::Kind::Objects) {
        json group = {{"name", layerName}, {"position", {tidy(layer.offsetX / unit_), tidy(-layer.offsetY / unit_)}}};
        if (!boolProperty(layer.properties, "active", true)) group["active"] = false;
        json objects = json::array();
        for (const TiledObject& o : layer.objects) {
          json entry;
          if (!object(o, layer, entry, error)) return false;
          // The first start point in map order wins; later ones are still placed as markers. Its
          // position is stored relative to the group, so the layer's offset is added here to get
          // level space. This must happen before `entry` is moved away below.
          if (!settings_.startClass.empty() && o.cls == settings_.startClass && !start.found) {
            start.found = true;
            start.x = tidy(entry["position"][0].get<double>() + layer.offsetX / unit_);
            start.y = tidy(entry["position"][1].get<double>() - layer.offsetY / unit_);
          }
          objects.push_back(std::move(entry));
        }
        group["children"] = std::move(objects);
        children.push_back(std::move(group));
      }
      // Image layers are the designer's tracing paper: not part of the level.
    }
    if (!settings_.startClass.empty() && !start.found)
      out_.warnings.push_back("no \"" + settings_.startClass + "\" point: the level starts at its origin");
    // Runs after the layers because it needs `start`. When no start point was met, it gets one
    // with `found` still false.
    root["components"] = settings_.rootComponents ? settings_.rootComponents(map_, start) : json::array();
    root["children"] = std::move(children);
    return true;
  }

 private:
  const TiledMap& map_;
  const TiledLevelSettings& settings_;
  TiledConversion& out_;
  double unit_ = 100;
  std::map<int, const TiledObject*> objects_;
  std::map<int, std::string> markerPaths_;  // object id -> "Layer/Name", for references
  std::map<const TiledObject*, std::string> markerNames_;  // each marker's own name, ids shared or not

  // Names every marker first, so references can point forwards and backwards.
  void indexObjects() {
    UniqueNames usedRoot;
    for (const TiledLayer& layer : map_.layers) {
      std::string layerName = usedRoot.take(safeName(layer.name), layer.id);
      if (layer.kind != TiledLayer::Kind::Objects) continue;
      UniqueNames used;
      for (const TiledObject& o : layer.objects) {
        objects_[o.id] = &o;
        if (!isMarkerClass(o.cls)) continue;
        // A start point is named after its class, whatever its own name is. Another marker without
        // a name and with id 12 wants "Marker12".
        std::string wanted = isStartClass(o.cls) ? o.cls
                             : o.name.empty()   ? "Marker" + std::to_string(o.id)
                                                : safeName(o.name);
        // Names are unique within a layer only, which is enough because the path begins with the
        // layer's own unique name. If two markers share an id, the later one's path is what
        // references to that id get.
        const std::string& name = markerNames_[&o] = used.take(wanted, o.id);
        markerPaths_[o.id] = layerName + "/" + name;
      }
    }
  }

  bool isStartClass(const std::string& cls) const {
    return !settings_.startClass.empty() && cls == settings_.startClass;
  }
  // An object without a class is a marker too, so `templateForClass` is not asked about an empty
  // class.
  bool isMarkerClass(const std::string& cls) const {
    return cls.empty() || isStartClass(cls) ||
           std::find(settings_.markerClasses.begin(), settings_.markerClasses.end(), cls) !=
               settings_.markerClasses.end();
  }

  // The level-space position (origin at the bottom left, y up) of an object's anchor.
  json anchor(const TiledObject& o) const {
    // Finds the centre in pixels, then flips y. In a map 10 tiles high with 100-pixel tiles, a
    // rectangle at (200, 300) sized 100 by 200 has its centre at (250, 400), which gives (2.5, 6).
    // A tile object there sized 100 by 100 reaches up from its corner: centre (250, 250), result
    // (2.5, 7.5). A point is its own anchor.
    double x = o.x, y = o.y;
    if (o.gid != 0) {
      x += o.width / 2;  // tile objects stand on their bottom-left corner
      y -= o.height / 2;
    } else if (!o.point) {
      x += o.width / 2;
      y += o.height / 2;
    }
    return {tidy(x / unit_), tidy(map_.height - y / unit_)};
  }

  bool object(const TiledObject& o, const TiledLayer& layer, json& entry, std::string& error) {
    entry = json::object();
    entry["position"] = anchor(o);
    if (o.rotation != 0) entry["rotation"] = {0, 0, tidy(-o.rotation)};  // Tiled turns clockwise
    if (!boolProperty(o.properties, "active", true)) entry["active"] = false;

    // A marker is just a named place: its properties other than "active" are not read. The name is
    // there because `indexObjects` applied the same class test.
    if (isMarkerClass(o.cls)) {
      entry["name"] = markerNames_[&o];
      return true;
    }
    std::string path = settings_.templateForClass(o.cls);
    entry["template"] = path;
    if (!o.name.empty()) entry["name"] = safeName(o.name);
    json fields = json::object();
    for (const TiledProperty& p : o.properties) {
      if (p.name == "active") continue;
      // "[order:]Type.field": the type starts after an optional colon.
      const size_t colon = p.name.find(':');
      const size_t typeStart = colon == std::string::npos ? 0 : colon + 1;
      // `dot` counts from `typeStart`, not from the start of the name. In "2:Door.speed" the type
      // starts at 2 and `dot` is 4, so the type is "Door" and the field begins at 2 + 4 + 1 = 7,
      // "speed".
      const size_t dot = std::string_view(p.name).substr(typeStart).find('.');
      if (dot == std::string_view::npos) {
        out_.warnings.push_back("object " + std::to_string(o.id) + ": property '" + p.name +
                                "' is not \"Type.field\"; left out");
        continue;
      }
      const std::string typeName = p.name.substr(typeStart, dot);
      // Stays empty when the type or field is unknown; the value is then converted by its Tiled
      // type alone. `findField` also looks in base classes, so inherited fields get their kind.
      std::string kind;
      if (const TypeInfo* t = TypeRegistry::global().find(typeName))
        if (const FieldInfo* f = t->findField(p.name.substr(typeStart + dot + 1))) kind = f->kind;
      json value;
      std::string why;
      // An empty result tells `propertyToFieldValue` that the id belongs to no marker, and it
      // refuses the property.
      auto pathOf = [this](int id) -> std::string {
        auto it = markerPaths_.find(id);
        return it == markerPaths_.end() ? std::string() : it->second;
      };
      if (!TiledLevelConverter::propertyToFieldValue(p, kind, pathOf, value, why)) {
        error = "layer '" + layer.name + "' object " + std::to_string(o.id) + ": property '" + p.name + "': " + why;
        return false;
      }
      // The key keeps its "order:" prefix. nlohmann::json sorts object keys as text, so the prefix
      // decides a field's place, with "10:" coming before "2:".
      fields[p.name] = std::move(value);
    }
    if (!fields.empty()) entry["fields"] = std::move(fields);
    return true;
  }

  bool tileLayer(const TiledLayer& layer, const std::string& name, json& out, std::string& error) {
    const bool solidLayer = boolProperty(layer.properties, "solid", true);
    // Default when "sortingOrder" is absent or not a number. A number that does not convert to an
    // int refuses the map instead.
    int order = solidLayer ? 0 : -1;
    if (const TiledProperty* p = findProperty(layer.properties, "sortingOrder"))
      if (p->value.is_number() && !jsonToInt(p->value, order)) {
        error = "layer '" + layer.name + "': property 'sortingOrder' must be a whole number from " +
                std::to_string(std::numeric_limits<int>::min()) + " to " +
                std::to_string(std::numeric_limits<int>::max());
        return false;
      }
    const int w = layer.width, h = layer.height;
    // The layer's origin is the map's top left corner, moved by the layer's offset, so the cells
    // below have positions with y going negative.
    out = {{"name", name},
           {"position", {tidy(layer.offsetX / unit_), tidy(map_.height - layer.offsetY / unit_)}}};
    if (solidLayer) {
      const std::string tag = stringProperty(layer.properties, "tag", settings_.groundTag);
      const std::string physicsLayer = stringProperty(layer.properties, "layer", settings_.groundLayer);
      if (!tag.empty()) out["tag"] = tag;
      if (!physicsLayer.empty()) out["layer"] = physicsLayer;
    }
    if (!boolProperty(layer.properties, "active", true)) out["active"] = false;

    // One string per row, top row first as in the map, with '#' for solid and '.' for open cells.
    std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    // Cells grouped by picture (gid and flips together decide what is drawn),
    // each picture's cells as a list in row-major order, so that a map of
    // many pictures costs its cells, not one whole-map mask per picture.
    std::map<std::pair<uint32_t, uint8_t>, std::vector<size_t>> byPicture;
    bool anySolid = false;
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        // Row-major index, shared by `gids` and `flips`: row 2, column 3 of a layer 10 wide is 23.
        size_t i = static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(c);
        uint32_t gid = layer.gids[i];
        if (gid == 0) continue;
        int local = 0;
        const TiledTileset* ts = map_.tilesetFor(gid, &local);
        if (!ts) {
          error = "layer '" + layer.name + "': cell (" + std::to_string(c) + ", " + std::to_string(r) +
                  ") holds tile " + std::to_string(gid) + ", which no tileset has";
          return false;
        }
        const TiledTile* tile = ts->tile(local);
        // A tile can opt out of a solid layer, but cannot become solid in a layer that is not. A
        // tile with no entry of its own in the tileset counts as solid.
        bool solid = solidLayer && (!tile || boolProperty(tile->properties, "solid", true));
        if (solid) {
          rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';
          anySolid = true;
        }
        // Cells that are not solid are grouped as well: being solid decides collision, not
        // drawing.
        byPicture[{gid, layer.flips[i]}].push_back(i);
      }
    if (anySolid)
      out["components"] = json::array({{{"type", "TileGroundCollider2D"}, {"cellSize", {1, 1}}, {"rows", rows}}});

    json sprites = json::array();
    std::set<uint32_t> warned;
    // The map is ordered by gid, then flips, so the sprites come out in the same order for the
    // same input.
    for (const auto& [key, cells] : byPicture) {
      int local = 0;
      // Not null here: the loop above has already refused any gid without a tileset.
      const TiledTileset* ts = map_.tilesetFor(key.first, &local);
      const TiledTile* tile = ts->tile(local);
      std::string sprite = tile ? stringProperty(tile->properties, "sprite", "") : "";
      if (sprite.empty()) {
        // `warned` holds gids, so a tile used with several flips is reported once per layer. The
        // insert comes before the limit is tested, so the set goes on counting: seven such tiles
        // give five messages and then "2 more".
        if (warned.insert(key.first).second && warned.size() <= kSpriteWarnings)
          out_.warnings.push_back("tileset '" + ts->name + "' tile " + std::to_string(local) +
                                  " has no \"sprite\" property; it is not drawn");
        continue;
      }
      // Cells of one picture are drawn as boxes, one renderer for each box, rather than one for
      // each cell. A box at column 2, row 1, 3 wide and 2 high has its lower edge at y = -3 and
      // its centre at (3.5, -2).
      for (const CellBox& cellBox : mergeCells(w, cells)) {
        // One unit per cell, y up from the layer's top edge.
        const Rect box{static_cast<float>(cellBox.column), -static_cast<float>(cellBox.row + cellBox.height),
                       static_cast<float>(cellBox.width), static_cast<float>(cellBox.height)};
        json sr = {{"type", "SpriteRenderer"}, {"sprite", sprite}, {"sortingOrder", order}};
        if (box.width > 1 || box.height > 1) {
          sr["drawMode"] = "Tiled";
          sr["size"] = {box.width, box.height};
        }
        // Flips are part of the grouping key, so all cells of a box are mirrored alike. A value of
        // 3 sets both.
        if (key.second & 1) sr["flipX"] = true;
        if (key.second & 2) sr["flipY"] = true;
        Vector2 c = box.center();
        sprites.push_back({{"name", "Tiles"}, {"position", {tidy(c.x), tidy(c.y)}}, {"components", json::array({sr})}});
      }
    }
    if (warned.size() > kSpriteWarnings)
      out_.warnings.push_back("layer '" + layer.name + "': " + std::to_string(warned.size() - kSpriteWarnings) +
                              " more tiles have no \"sprite\" property; they are not drawn");
    out["children"] = std::move(sprites);
    return true;
  }
};

}  // namespace

bool TiledLevelConverter::convert(const TiledMap& map, const std::string& resourcePath,
                                  const TiledLevelSettings& settings, TiledConversion& out, std::string& error) {
  // Cleared at the start and again on failure, so the caller gets a whole result or an empty one,
  // without warnings from a refused map.
  out = TiledConversion{};
  error.clear();
  try {
    Converter c(map, settings, out);
    if (c.run(resourcePath, error)) return true;
  } catch (const std::exception& e) {
    // Nothing in a read map is left to throw on but a failed allocation; it
    // still is one refused level, not a stopped game.
    error = std::string("cannot be converted: ") + e.what();
  }
  out = TiledConversion{};
  return false;
}

// The Tiled type picks the branch; `kind` matters only for strings. When it returns false, `out`
// is untouched and `error` holds the reason.
bool TiledLevelConverter::propertyToFieldValue(const TiledProperty& prop, const std::string& kind,
                                               const std::function<std::string(int id)>& objectPath, json& out,
                                               std::string& error) {
  const json& v = prop.value;
  if (prop.type == "object") {
    int id = 0;
    // A null value skips the conversion and leaves the id at 0, which means no reference.
    if (!v.is_null() && !jsonToInt(v, id)) {
      error = "'" + v.dump() + "' is not an object id";
      return false;
    }
    if (id == 0) {
      out = "";  // no reference
      return true;
    }
    // With no lookup function given, any id other than 0 is refused.
    std::string path = objectPath ? objectPath(id) : std::string();
    if (path.empty()) {
      error = "refers to object " + std::to_string(id) + ", which is not a marker of this map";
      return false;
    }
    out = path;
    return true;
  }
  if (prop.type == "color") {
    std::string c;
    if (!v.is_string() || !tiledColor(v.get<std::string>(), c)) {
      error = "not a colour";
      return false;
    }
    out = c;
    return true;
  }
  if (prop.type == "class") {
    if (!v.is_object()) {
      out = v;
      return true;
    }
    // A custom class with x, y (and z, w) members is a vector.
    json arr = json::array();
    // Stops at the first missing axis, so x, y and w without z give two numbers. Without x the
    // array stays empty and the object is passed on unchanged.
    for (const char* axis : {"x", "y", "z", "w"}) {
      if (!v.contains(axis)) break;
      arr.push_back(v[axis]);
    }
    out = arr.empty() ? v : arr;
    return true;
  }
  if (prop.type == "string" && v.is_string()) {
    const std::string s = v.get<std::string>();
    if (isVectorKind(kind) || kind == "Color") {
      // A "#" string for a colour field is taken as written; the alpha digits are not moved as
      // they are for Tiled's own colour type.
      if (kind == "Color" && !s.empty() && s[0] == '#') {
        out = s;
        return true;
      }
      if (!numberList(s, out)) {
        error = "expected numbers like \"1, 0\" for a " + kind;
        return false;
      }
      return true;
    }
    if (kind == "LayerMask") {
      json names = json::array();
      std::string part;
      // Runs one step past the end so that the last name is stored too. Blank parts are dropped:
      // "Ground, ,Wall" gives two names, and an empty string gives an empty list.
      for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == ',') {
          size_t a = part.find_first_not_of(' '), b = part.find_last_not_of(' ');
          if (a != std::string::npos) names.push_back(part.substr(a, b - a + 1));
          part.clear();
        } else {
          part += s[i];
        }
      }
      out = names;
      return true;
    }
  }
  if (prop.type == "file" && v.is_string()) {
    // A file picked in the editor, relative to the map: the resource path is
    // what follows the content folder, without the extension.
    std::string s = v.get<std::string>();
    size_t dot = s.rfind('.');
    // A dot counts as the start of an extension only if no '/' follows it, so the dots of
    // "../art/icon" or of a folder "v1.2" cut nothing off. "../../art/ui/icon.png" ends as
    // "ui/icon".
    if (dot != std::string::npos && s.find('/', dot) == std::string::npos) s = s.substr(0, dot);
    while (s.rfind("../", 0) == 0) s = s.substr(3);
    if (s.rfind("art/", 0) == 0) s = s.substr(4);
    out = s;
    return true;
  }
  // Everything else goes through unchanged: numbers, booleans, and strings for fields of other or
  // unknown kinds.
  out = v;
  return true;
}

bool TiledLevelConverter::convertText(const std::string& text, const std::string& resourcePath,
                                      const TiledLevelSettings& settings, json& out, std::string& error) {
  // Keeps the trailing slash, so a relative name can simply be appended: "levels/one" gives
  // "levels/".
  std::string folder = resourcePath.substr(0, resourcePath.rfind('/') + 1);
  if (resourcePath.find('/') == std::string::npos) folder.clear();
  // Lets the parser fetch files that the map names relative to its own folder. It holds `folder`
  // by reference, so it must not be kept beyond this call.
  auto reader = [&folder](const std::string& relative, std::string& content) {
    std::string file = Resources::findFile(folder + relative);
    return !file.empty() && Resources::readFile(file, content);
  };
  TiledMap map;
  if (!parseTiledMap(text, reader, map, error)) return false;
  TiledConversion conversion;
  if (!convert(map, resourcePath, settings, conversion, error)) return false;
  // Reached only when the conversion succeeded; a refused map reports through `error` alone and
  // leaves `out` as it was.
  for (const std::string& w : conversion.warnings) Log::warning(resourcePath + ": " + w);
  out = std::move(conversion.root);
  return true;
}

}  // namespace engine
