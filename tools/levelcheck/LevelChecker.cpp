/*
 * Turns a level map into a list of problems. checkFile reads the map from disk and hands its text,
 * with a file reader and an existence test bound to the map's folder, to checkText, which parses
 * it, runs a MapCheck over the result and then tries the real conversion. The steps of MapCheck
 * have a fixed order, because later ones read what earlier ones store: the solid cells and the
 * objects by id. Findings are gathered instead of stopping at the first, except where a map cannot
 * be read or parsed. compareLevels stands apart: it converts two maps and compares the levels they
 * make.
 */
#include "LevelChecker.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/JsonNumbers.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/formats/TiledLevelConverter.hpp"
#include "game/robotgame/src/marvokPlatform/stage/LevelMapFormat.hpp"

using engine::TiledConversion;
using engine::TiledLayer;
using engine::TiledLevelConverter;
using engine::TiledMap;
using engine::TiledObject;
using engine::TiledProperty;
using engine::TiledTile;
using engine::TiledTileset;
using nlohmann::json;

// The layer is left out when empty and the object when its id is 0, so a problem of the whole map
// is just the file name, a colon and the message.
std::string LevelProblem::text() const {
  std::string s = file + ":";
  if (!layer.empty()) s += " layer '" + layer + "'";
  if (objectId != 0) s += " object " + std::to_string(objectId);
  return s + " " + message;
}

// Both tests can be replaced through the setters. An empty function turns its check off, since
// callers test the function itself before calling it.
LevelChecker::LevelChecker(LevelRules rules) : rules_(std::move(rules)) {
  templateExists_ = [](const std::string& path) { return !engine::Resources::findFile(path + ".json").empty(); };
  spriteExists_ = [](const std::string& path) {
    return !engine::Resources::findFile(path + ".png").empty() ||
           !engine::Resources::findFile("art/" + path + ".svg").empty();
  };
}

namespace {

// Keeps the trailing slash, so a relative name can be appended directly: "maps/Level2.tmj" gives
// "maps/", and a bare "Level2.tmj" gives "", which leaves the name relative to the working
// directory.
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// `out` is only written once the file has opened; an empty file counts as read and gives an empty
// text.
bool readWholeFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Decides both what an object reference may point to and which objects are exempt from the class
// rules.
bool isMarker(const TiledObject& o) { return o.cls.empty() || o.cls == "Marker"; }

// One map's check: collects problems as it goes.
class MapCheck {
 public:
  // Keeps references to all its arguments, and byId_ points into the map, so everything passed in
  // must outlive the check and the map must not change meanwhile.
  MapCheck(const std::string& file, const TiledMap& map, const LevelRules& rules, const LevelChecker::ResourceTest& tpl,
           const LevelChecker::ResourceTest& sprite, std::vector<LevelProblem>& out)
      : file_(file), map_(map), rules_(rules), templateExists_(tpl), spriteExists_(sprite), out_(out) {}

  // tiles() must come before reachability(), which indexes solid_ and would find it empty
  // otherwise.
  void run(const std::function<bool(const std::string&)>& fileExists) {
    mapProperties(fileExists);
    tiles();
    objects();
    reachability();
  }

 private:
  const std::string& file_;
  const TiledMap& map_;
  const LevelRules& rules_;
  const LevelChecker::ResourceTest& templateExists_;
  const LevelChecker::ResourceTest& spriteExists_;
  std::vector<LevelProblem>& out_;
  // The first object that claimed each id, with its layer; filled by the first pass of objects().
  std::map<int, std::pair<const TiledObject*, const TiledLayer*>> byId_;
  // 1 where a tile makes ground, 0 elsewhere.
  std::vector<uint8_t> solid_;  // map cells, row-major from the top

  void problem(const std::string& layer, int id, const std::string& message) {
    out_.push_back({file_, layer, id, message});
  }

  void mapProperties(const std::function<bool(const std::string&)>& fileExists) {
    if (map_.tileWidth != 100 || map_.tileHeight != 100)
      problem("", 0, "tiles must be 100 x 100 pixels (one world unit), not " + std::to_string(map_.tileWidth) + " x " +
                         std::to_string(map_.tileHeight));
    if (map_.width < rules_.minWidth || map_.height < rules_.minHeight)
      problem("", 0, "the map must be at least " + std::to_string(rules_.minWidth) + " x " +
                         std::to_string(rules_.minHeight) + " tiles (one screen)");
    std::string theme;
    if (const TiledProperty* t = engine::findProperty(map_.properties, "theme")) {
      if (!t->value.is_string())
        problem("", 0, "map property 'theme' must be a string");
      else
        theme = t->value.get<std::string>();
    }
    // A missing theme, or one that is not a string, is looked up as an empty name. An empty theme
    // list turns the test off.
    if (!rules_.themes.empty() && std::find(rules_.themes.begin(), rules_.themes.end(), theme) == rules_.themes.end())
      problem("", 0, "unknown theme '" + theme + "'");
    for (const TiledProperty& p : map_.properties)
      if (p.name != "theme") problem("", 0, "unknown map property '" + p.name + "'");
    for (const TiledTileset& ts : map_.tilesets) {
      std::string where = "tileset '" + (ts.source.empty() ? ts.name : ts.source) + "'";
      if (ts.tileWidth != map_.tileWidth || ts.tileHeight != map_.tileHeight)
        problem("", 0, where + " has tiles of another size than the map's");
      // The image is named relative to the tileset's own file: source "tiles/ground.tsj" with
      // image "ground.png" is looked up as "tiles/ground.png". A tileset without a source has its
      // image looked up beside the map.
      if (ts.image.empty())
        problem("", 0, where + " has no tile sheet image");
      else if (fileExists && !fileExists(folderOf(ts.source) + ts.image))
        problem("", 0, where + " names the image '" + ts.image + "', which does not exist (the editor cannot show it)");
    }
  }

  // Checks the tile layers and fills solid_ on the way, so a cell that is skipped here counts as
  // open in reachability().
  void tiles() {
    solid_.assign(static_cast<size_t>(map_.width) * static_cast<size_t>(map_.height), 0);
    // Shared by all layers: a tile's sprite is checked the first time its gid turns up, and a
    // problem is reported under that layer only.
    std::set<uint32_t> spriteChecked;
    for (const TiledLayer& layer : map_.layers) {
      if (layer.kind != TiledLayer::Kind::Tiles) continue;
      // The index of a layer's cell is also used as the index into solid_, which only holds when
      // the layer has the map's size and origin. A layer that does not fit adds no ground.
      if (layer.width != map_.width || layer.height != map_.height || layer.offsetX != 0 || layer.offsetY != 0) {
        problem(layer.name, 0, "a tile layer must cover the map exactly (same size, no offset)");
        continue;
      }
      const TiledProperty* solidProp = engine::findProperty(layer.properties, "solid");
      // Layers are ground by default; only a boolean "solid" set to false makes one decoration.
      bool solidLayer = !solidProp || !solidProp->value.is_boolean() || solidProp->value.get<bool>();
      bool diagonalReported = false;
      for (size_t i = 0; i < layer.gids.size(); ++i) {
        uint32_t gid = layer.gids[i];
        // Gid 0 is an empty cell.
        if (gid == 0) continue;
        int local = 0;
        const TiledTileset* ts = map_.tilesetFor(gid, &local);
        // Cells run row by row: in a map 20 tiles wide, index 45 is column 5 of row 2.
        int col = static_cast<int>(i % static_cast<size_t>(map_.width));
        int row = static_cast<int>(i / static_cast<size_t>(map_.width));
        if (!ts) {
          problem(layer.name, 0, "cell (" + std::to_string(col) + ", " + std::to_string(row) + ") holds tile " +
                                     std::to_string(gid) + ", which no tileset has");
          continue;
        }
        // Flip bit 4 is the diagonal flip, which Tiled combines with the other two to make quarter
        // turns. One message per layer is enough, so a whole turned area does not flood the list.
        if ((layer.flips[i] & 4) && !diagonalReported) {
          diagonalReported = true;
          problem(layer.name, 0, "tiles turned by 90 degrees are not drawn by the game (first at cell (" +
                                     std::to_string(col) + ", " + std::to_string(row) + "))");
        }
        const TiledTile* tile = ts->tile(local);
        if (spriteChecked.insert(gid).second) {
          const TiledProperty* sp = tile ? engine::findProperty(tile->properties, "sprite") : nullptr;
          if (!sp || !sp->value.is_string())
            problem(layer.name, 0, "tile " + std::to_string(local) + " of tileset '" + ts->name +
                                       "' has no \"sprite\" property");
          else if (spriteExists_ && !spriteExists_(sp->value.get<std::string>()))
            problem(layer.name, 0, "tile " + std::to_string(local) + " names the sprite '" +
                                       sp->value.get<std::string>() + "', which does not exist");
        }
        const TiledProperty* tileSolid = tile ? engine::findProperty(tile->properties, "solid") : nullptr;
        // A tile can opt out of a solid layer with its own "solid" set to false, but it cannot
        // make ground in a layer that is not solid. Cells are only ever set, so a later layer
        // cannot clear the ground of an earlier one.
        if (solidLayer && !(tileSolid && tileSolid->value.is_boolean() && !tileSolid->value.get<bool>())) solid_[i] = 1;
      }
    }
  }

  bool inside(const TiledObject& o) const {
    const double w = static_cast<double>(map_.width) * map_.tileWidth;
    const double h = static_cast<double>(map_.height) * map_.tileHeight;
    double x0 = o.x, y0 = o.y, x1 = o.x + o.width, y1 = o.y + o.height;
    // Tiled places a tile object by its bottom left corner and other shapes by their top left: a
    // picture 100 high at y 300 covers 200 to 300.
    if (o.gid != 0) {
      y0 = o.y - o.height;
      y1 = o.y;
    }
    // Touching the border is still inside.
    return x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h;
  }

  // The property's value checked against the kind the rules give it.
  void property(const TiledLayer& layer, const TiledObject& o, const TiledProperty& p, const std::string& kind) {
    auto bad = [&](const std::string& what) { problem(layer.name, o.id, "property '" + p.name + "' " + what); };
    const json& v = p.value;
    // A whole number may stand for a float, but the "int" kind below takes no float, not even 2.0.
    if (kind == "float") {
      if ((p.type != "float" && p.type != "int") || !v.is_number()) bad("must be a float");
    } else if (kind == "int") {
      if (p.type != "int" || !v.is_number_integer()) bad("must be an int");
    } else if (kind == "bool") {
      if (p.type != "bool" || !v.is_boolean()) bad("must be a bool");
    } else if (kind == "string") {
      if (p.type != "string" || !v.is_string()) bad("must be a string");
    } else if (kind == "sprite") {
      if (p.type != "string" || !v.is_string())
        bad("must be a string naming a sprite");
      else if (spriteExists_ && !spriteExists_(v.get<std::string>()))
        bad("names the sprite '" + v.get<std::string>() + "', which does not exist");
    } else if (kind == "object") {
      // Relies on byId_ being complete, so that a reference to an object further down the map
      // resolves too.
      if (p.type != "object") return bad("must be an object reference (a marker)");
      int id = 0;
      // A value that is no int is treated like id 0, which stands for no object, and both are
      // reported as a reference to object 0.
      if (!engine::jsonToInt(v, id)) id = 0;
      auto it = byId_.find(id);
      if (id == 0 || it == byId_.end())
        bad("refers to object " + std::to_string(id) + ", which is not in the map");
      else if (!isMarker(*it->second.first) || !it->second.first->point)
        bad("refers to object " + std::to_string(id) + ", which is not a marker (a point object without a class)");
    } else if (kind == "Vector2") {
      // The converter's own parsing decides, so the check accepts the same spellings as the
      // conversion.
      json value;
      std::string why;
      if (!TiledLevelConverter::propertyToFieldValue(p, "Vector2", nullptr, value, why) || !value.is_array() ||
          value.size() != 2)
        bad("must be two numbers, like \"1, 0\"");
    } else if (kind.rfind("enum:", 0) == 0) {
      // Splits the names at each bar: "enum:left|right" gives "left" from 0 to 4, then "right"
      // from 5 to 10, and a becomes 11, which ends the loop. The <= in the condition lets a
      // trailing bar add an empty name.
      std::string names = kind.substr(5);
      std::vector<std::string> list;
      for (size_t a = 0; a <= names.size();) {
        size_t b = names.find('|', a);
        if (b == std::string::npos) b = names.size();
        list.push_back(names.substr(a, b - a));
        a = b + 1;
      }
      if (p.type != "string" || !v.is_string() || std::find(list.begin(), list.end(), v.get<std::string>()) == list.end())
        bad("must be one of " + names);
    }
  }

  // Where the rules and the game's own declarations disagree, the game's win:
  // a field that the component does not have, or a template without the
  // component, would be refused when the level loads.
  void againstTemplate(const TiledLayer& layer, const TiledObject& o, const std::string& templatePath) {
    const engine::Template* tpl = engine::Template::load(templatePath);
    // Whether the template exists is tested separately in objects(); without its content there is
    // nothing to compare.
    if (!tpl) return;
    // Only components on the template's root are collected, and only those whose type is
    // registered in this build.
    std::vector<const engine::TypeInfo*> onRoot;
    if (tpl->root().contains("components") && tpl->root()["components"].is_array())
      for (const json& c : tpl->root()["components"])
        if (c.is_object() && c.contains("type") && c["type"].is_string())
          if (const engine::TypeInfo* t = engine::TypeRegistry::global().find(c["type"].get<std::string>())) onRoot.push_back(t);
    for (const TiledProperty& p : o.properties) {
      // Names have the form Component.field, split at the first dot. Those without a dot, like
      // "active", or with a colon are left to the rules.
      size_t dot = p.name.find('.');
      if (dot == std::string::npos || p.name.find(':') != std::string::npos) continue;
      const engine::TypeInfo* type = engine::TypeRegistry::global().find(p.name.substr(0, dot));
      if (!type) continue;  // a component the running build does not have; the rules decide alone
      if (!type->findField(p.name.substr(dot + 1))) {
        problem(layer.name, o.id, "property '" + p.name + "': " + type->name + " has no field '" +
                                      p.name.substr(dot + 1) + "'");
        continue;
      }
      bool has = false;
      // A component derived from the named type will do, so a property may name the base class.
      // When no root component is known, there is no basis for a verdict and nothing is reported.
      for (const engine::TypeInfo* t : onRoot) has = has || t->isA(*type);
      if (!has && !onRoot.empty())
        problem(layer.name, o.id, "property '" + p.name + "': the template '" + templatePath + "' has no " +
                                      type->name + " component");
    }
  }

  // Goes over the objects twice: first to index the ids, then to check each object, since its
  // references may point to objects that come later.
  void objects() {
    for (const TiledLayer& layer : map_.layers)
      for (const TiledObject& o : layer.objects) {
        // The first owner keeps the id, so each later duplicate names the layer of the first, and
        // references resolve to the first.
        if (byId_.count(o.id))
          problem(layer.name, o.id, "has the same id as another object (in layer '" + byId_[o.id].second->name + "')");
        else
          byId_[o.id] = {&o, &layer};
        if (o.id >= map_.nextObjectId)
          problem(layer.name, o.id, "has an id at or above the map's next object id " +
                                        std::to_string(map_.nextObjectId) + " (the editor would reuse it)");
      }
    std::map<std::string, int> counts;
    int starts = 0, gold = 0;
    for (const TiledLayer& layer : map_.layers)
      for (const TiledObject& o : layer.objects) {
        if (o.id <= 0) problem(layer.name, o.id, "has no id");
        if (!inside(o)) problem(layer.name, o.id, "lies outside the map");
        // Handled before the class lookup, so PlayerStart needs no entry in the rules.
        if (o.cls == "PlayerStart") {
          ++starts;
          if (!o.point) problem(layer.name, o.id, "a PlayerStart must be a point object");
          continue;
        }
        if (isMarker(o)) {
          if (!o.properties.empty()) problem(layer.name, o.id, "a marker takes no properties");
          continue;
        }
        const LevelClassRule* rule = rules_.find(o.cls);
        if (!rule) {
          problem(layer.name, o.id, "unknown class '" + o.cls + "'");
          continue;
        }
        // A forbidden object is still counted and has its properties checked, so all its problems
        // show in one run.
        if (!rule->forbidden.empty()) problem(layer.name, o.id, o.cls + " may not be placed: " + rule->forbidden);
        ++counts[o.cls];
        if (rule->gold) ++gold;
        std::string path = LevelMapFormat::templatePathForClass(o.cls);
        if (templateExists_ && !templateExists_(path))
          problem(layer.name, o.id, "class '" + o.cls + "' has no template '" + path + "'");
        for (const TiledProperty& p : o.properties) {
          auto known = rule->properties.find(p.name);
          // Accepted on every class without being listed; this branch comes first, so a kind
          // listed for it in the rules is not used.
          if (p.name == "active") {
            if (p.type != "bool") problem(layer.name, o.id, "property 'active' must be a bool");
          } else if (known == rule->properties.end()) {
            problem(layer.name, o.id, "unknown property '" + p.name + "' for " + o.cls);
          } else {
            property(layer, o, p, known->second);
          }
        }
        for (const std::string& r : rule->required)
          if (!engine::findProperty(o.properties, r)) problem(layer.name, o.id, "missing property '" + r + "'");
        againstTemplate(layer, o, path);
      }
    if (starts != 1) problem("", 0, "needs exactly one PlayerStart point, has " + std::to_string(starts));
    // Walks the rules and not the objects, so a class that was never placed is found as well:
    // counts[name] then creates a 0.
    for (const auto& [name, rule] : rules_.classes)
      if (rule.exactlyOne && counts[name] != 1)
        problem("", 0, "needs exactly one " + name + ", has " + std::to_string(counts[name]));
    // Both limits are included. Gold is the number of objects whose rule is marked gold, whatever
    // their class.
    if (gold < rules_.goldMin || gold > rules_.goldMax)
      problem("", 0, "holds " + std::to_string(gold) + " gold; a level has " + std::to_string(rules_.goldMin) + " to " +
                         std::to_string(rules_.goldMax));
  }

  // The cell an object's body is in: objects stand on their point (feet)
  // or fill their rectangle.
  bool bodyCell(const TiledObject& o, int& col, int& row) const {
    double x = o.x, y = o.y;
    if (o.point) {
      // Feet at y 300 rest on the top edge of row 3; half a tile up gives 250, which lies in row
      // 2, where the body is.
      y -= map_.tileHeight * 0.5;
    } else if (o.gid != 0) {
      x += o.width / 2;
      // Upwards, because a tile object's y is its bottom edge.
      y -= o.height / 2;
    } else {
      x += o.width / 2;
      y += o.height / 2;
    }
    // Compared before the conversion, so that no position is too far out to be a cell.
    const double c = std::floor(x / map_.tileWidth), r = std::floor(y / map_.tileHeight);
    // Written as a negated whole so that a NaN, for which every comparison is false, is refused
    // too. Callers index solid_ with the result without testing it again.
    if (!(c >= 0 && r >= 0 && c < map_.width && r < map_.height)) return false;
    col = static_cast<int>(c);
    row = static_cast<int>(r);
    return true;
  }

  // Floods the open cells from the PlayerStart, then tests the cell of each enemy and of each
  // object whose class must occur exactly once. Gravity and jump height play no part: a cell
  // counts as reachable when open cells connect it to the start.
  void reachability() {
    const size_t w = static_cast<size_t>(map_.width);
    std::vector<uint8_t> open(solid_.size(), 0);
    // With several starts the first one in layer order is used; objects() reports the wrong
    // number.
    const TiledObject* start = nullptr;
    const TiledLayer* startLayer = nullptr;
    for (const TiledLayer& layer : map_.layers)
      for (const TiledObject& o : layer.objects)
        if (o.cls == "PlayerStart" && !start) {
          start = &o;
          startLayer = &layer;
        }
    int sc = 0, sr = 0;
    // Without a start cell there is nothing to flood from, and every enemy would wrongly seem
    // walled off.
    if (!start || !bodyCell(*start, sc, sr)) return;
    if (solid_[static_cast<size_t>(sr) * w + static_cast<size_t>(sc)]) {
      problem(startLayer->name, start->id, "the robot would start inside the ground");
      return;
    }
    // Bricks stand in the way, but a bomb opens them: they do not wall anything off.
    std::vector<size_t> todo{static_cast<size_t>(sr) * w + static_cast<size_t>(sc)};
    // Cells are marked when they are pushed, not when they are taken out, so each enters the list
    // at most once and the loop ends.
    open[todo[0]] = 1;
    while (!todo.empty()) {
      size_t i = todo.back();
      todo.pop_back();
      int c = static_cast<int>(i % w), r = static_cast<int>(i / w);
      // Right, left, down and up. Two open cells that touch only at a corner are not connected.
      const int dc[] = {1, -1, 0, 0}, dr[] = {0, 0, 1, -1};
      for (int k = 0; k < 4; ++k) {
        int nc = c + dc[k], nr = r + dr[k];
        // Must come before the conversion to size_t, where a column of -1 would turn into a huge
        // index or a cell of the neighbouring row.
        if (nc < 0 || nr < 0 || nc >= map_.width || nr >= map_.height) continue;
        size_t n = static_cast<size_t>(nr) * w + static_cast<size_t>(nc);
        if (!solid_[n] && !open[n]) {
          open[n] = 1;
          todo.push_back(n);
        }
      }
    }
    for (const TiledLayer& layer : map_.layers)
      for (const TiledObject& o : layer.objects) {
        const LevelClassRule* rule = rules_.find(o.cls);
        // `end` is any class that must occur exactly once.
        bool enemy = rule && rule->enemy, end = rule && rule->exactlyOne;
        int c = 0, r = 0;
        if ((!enemy && !end) || !bodyCell(o, c, r)) continue;
        size_t i = static_cast<size_t>(r) * w + static_cast<size_t>(c);
        if (solid_[i]) {
          problem(layer.name, o.id, o.cls + (enemy ? " is sealed in ground: nothing can hit it" : " is inside the ground"));
          continue;
        }
        if (open[i]) continue;
        // The boomerang flies 4.5 units straight ahead through ground, so an
        // enemy in a pocket beside the robot's way can still be hit.
        bool inRange = false;
        // Looks along the object's own row, ignoring ground in between: an enemy in column 10 is
        // in range if any of columns 6 to 14 is open. For other objects the loop does not run, so
        // they must be reachable themselves.
        for (int d = -4; d <= 4 && enemy; ++d) {
          int nc = c + d;
          if (nc >= 0 && nc < map_.width && open[static_cast<size_t>(r) * w + static_cast<size_t>(nc)]) inRange = true;
        }
        if (!inRange)
          problem(layer.name, o.id, o.cls + (enemy ? " is walled off: the robot's attacks cannot reach it"
                                                   : " cannot be reached from the PlayerStart"));
      }
  }
};

}  // namespace

// A map that does not parse gives that one problem, since there is nothing to check further.
std::vector<LevelProblem> LevelChecker::checkText(const std::string& file, const std::string& text,
                                                  const engine::TiledFileReader& readFile,
                                                  const std::function<bool(const std::string&)>& fileExists) const {
  std::vector<LevelProblem> out;
  TiledMap map;
  std::string error;
  if (!engine::parseTiledMap(text, readFile, map, error)) {
    out.push_back({file, "", 0, error});
    return out;
  }
  MapCheck check(file, map, rules_, templateExists_, spriteExists_, out);
  check.run(fileExists);
  // Converted only for its error, which catches what the checks above do not cover; the resulting
  // level is dropped.
  TiledConversion conversion;
  if (!TiledLevelConverter::convert(map, "marvokLevels/Check", LevelMapFormat::settings(), conversion, error))
    out.push_back({file, "", 0, error});
  return out;
}

std::vector<LevelProblem> LevelChecker::checkFile(const std::string& path) const {
  std::string text;
  if (!readWholeFile(path, text)) return {{path, "", 0, "cannot be read"}};
  std::string dir = folderOf(path);
  // Holds `dir` by reference, which is fine because checkText uses it only during the call.
  auto reader = [&dir](const std::string& relative, std::string& out) { return readWholeFile(dir + relative, out); };
  auto exists = [&dir](const std::string& relative) {
    std::ifstream in(dir + relative);
    return static_cast<bool>(in);
  };
  // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
  std::string name = path.substr(path.rfind('/') + 1);
  return checkText(name, text, reader, exists);
}

// Compares the levels the maps convert to, not their text, so differences in the files that do not
// reach the level are no problem. An empty result means they match.
std::vector<LevelProblem> LevelChecker::compareLevels(const std::string& original, const std::string& resaved) {
  json levels[2];
  const std::string* files[2] = {&original, &resaved};
  // Both are converted under the same level name, so that the name cannot make them differ. The
  // first file that fails ends the comparison.
  for (int k = 0; k < 2; ++k) {
    std::string text, error, dir = folderOf(*files[k]);
    TiledMap map;
    TiledConversion conversion;
    auto reader = [&dir](const std::string& relative, std::string& out) { return readWholeFile(dir + relative, out); };
    if (!readWholeFile(*files[k], text)) return {{*files[k], "", 0, "cannot be read"}};
    if (!engine::parseTiledMap(text, reader, map, error) ||
        !TiledLevelConverter::convert(map, "marvokLevels/Check", LevelMapFormat::settings(), conversion, error))
      return {{*files[k], "", 0, error}};
    levels[k] = std::move(conversion.root);
  }
  if (levels[0] == levels[1]) return {};
  // The diff is a JSON Patch that leads from the original to the resaved level; its first
  // operation shows where they part.
  json diff = json::diff(levels[0], levels[1]);
  std::string first = diff.empty() ? std::string() : diff[0].dump();
  return {{resaved, "", 0, "makes another level than " + original + " after the editor saved it: " + first}};
}
