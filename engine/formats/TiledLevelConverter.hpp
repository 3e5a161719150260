// Turns a map (TiledMap.hpp) into the engine's template form, so that a
// level loads from its ".tmj" file like any other template. What the
// converter cannot know of a game (which template a class names, which
// classes are markers, the ground's tag and layer, what the level's root
// carries) comes in through TiledLevelSettings.
//
// How a map becomes a level (the map's y axis points down, the level's up;
// one tile is one world unit; the map's bottom-left corner is the level's
// origin):
//
// - The root is named after the resource path's last part and carries the
//   components the settings make of the map and its start point.
// - A tile layer becomes one object named after the layer. Its solid tiles
//   become one TileGroundCollider2D (merged boxes) with the settings' ground
//   tag and layer; the layer properties "solid" (bool), "layer", "tag" and
//   "sortingOrder" change that. Every tile's picture is the tileset tile's
//   "sprite" property; runs of one tile become one SpriteRenderer drawn
//   Tiled. A tile whose "solid" property is false is drawn but has no
//   collider.
// - An object layer becomes an object named after the layer, holding one
//   object per map object:
//   * no class, or a marker class: an empty marker at the point (named after
//     the object, or "Marker<id>");
//   * the start class: a marker named after the class; the first one is the
//     level's start;
//   * any other class: an instance of the template the settings name for it.
//     Its properties named "Type.field" (or "child:Type.field") set fields;
//     object properties become references to markers; "active" (bool) sets
//     the active flag.
// - The template's origin goes to a point object's point, or to the centre
//   of a rectangle, ellipse or tile object.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/formats/TiledMap.hpp"

namespace engine {

// Where the level starts, in level units (y up), when the map has a start.
struct TiledLevelStart {
  bool found = false;
  double x = 0, y = 0;
};

// A game's names for what its maps hold.
struct TiledLevelSettings {
  // The template path a class names ("Spring" -> "props/Spring"). Required.
  std::function<std::string(const std::string& cls)> templateForClass;
  // Classes that make empty markers, as objects without a class do.
  std::vector<std::string> markerClasses{"Marker"};
  // A marker class whose first object is the level's start; "" for none.
  std::string startClass;
  // Tag and physics layer of a solid tile layer's object (a layer's "tag" and
  // "layer" properties win); "" leaves the object's own.
  std::string groundTag;
  std::string groundLayer;
  // The root's components (a JSON array in template form), from the map and
  // its start. Null gives a root without components.
  std::function<nlohmann::json(const TiledMap& map, const TiledLevelStart& start)> rootComponents;
};

struct TiledConversion {
  nlohmann::json root;
  std::vector<std::string> warnings;  // things the level still works without
};

class TiledLevelConverter {
 public:
  // `resourcePath` is the level's resource path ("levels/Level2").
  // False with `error` set when the map cannot make a level at all.
  static bool convert(const TiledMap& map, const std::string& resourcePath, const TiledLevelSettings& settings,
                      TiledConversion& out, std::string& error);

  // Reads a map's text (external tilesets are looked up in the content
  // roots beside the map) and converts it, logging the warnings: what a
  // ".tmj" template format registered with Resources calls.
  static bool convertText(const std::string& text, const std::string& resourcePath,
                          const TiledLevelSettings& settings, nlohmann::json& out, std::string& error);

  // A Tiled property value as the field of that kind reads it from content:
  // object ids become marker paths (through `objectPath`), "#aarrggbb"
  // colours become "#rrggbbaa", class values {x, y} become [x, y], and
  // strings like "1, 0" or "[1, 0]" become arrays for vector fields.
  // `kind` is the field's kind (FieldInfo::kind) or "" when unknown.
  static bool propertyToFieldValue(const TiledProperty& prop, const std::string& kind,
                                   const std::function<std::string(int id)>& objectPath, nlohmann::json& out,
                                   std::string& error);
};

}  // namespace engine
