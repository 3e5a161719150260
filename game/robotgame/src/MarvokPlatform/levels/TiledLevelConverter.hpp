// Turns a level map (TiledMap.hpp) into the engine's template form, so that
// "marvokLevels/Level2" loads from Level2.tmj like any other template.
//
// How a map becomes a level (the map's y axis points down, the level's up;
// one tile is one world unit; the map's bottom-left corner is the level's
// origin):
//
// - The root is named after the resource path's last part and carries the
//   stage's PlatformLevelInfo (docs/LEVELS.md): the map's extent as
//   `bounds`, the "PlayerStart" point as `playerStart` and the map property
//   "theme" (the background set).
// - A tile layer becomes one object named after the layer. Its solid tiles
//   become one TileGroundCollider2D (merged boxes) on the physics layer
//   "Ground" with the tag "Ground"; the layer properties "solid" (bool),
//   "layer", "tag" and "sortingOrder" change that. Every tile's picture is
//   the tileset tile's "sprite" property; runs of one tile become one
//   SpriteRenderer drawn Tiled. A tile whose "solid" property is false is
//   drawn but has no collider.
// - An object layer becomes an object named after the layer, holding one
//   object per map object:
//   * no class, or "Marker": an empty marker at the point (named after the
//     object, or "Marker<id>");
//   * "PlayerStart": a marker named "PlayerStart", also the robot's start;
//   * any other class: an instance of the template of that name (looked up
//     as the object pool looks up templates: "vantrel/<class>", then
//     "marvokLevels/<class>"; a class with a '/' is the template path
//     itself). Its properties named "Type.field" (or "child:Type.field")
//     set fields; object properties become references to markers; "active"
//     (bool) sets the active flag.
// - The template's origin goes to a point object's point, or to the centre
//   of a rectangle, ellipse or tile object.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TiledMap.hpp"

struct TiledConversion {
  nlohmann::json root;
  std::vector<std::string> warnings;  // things the level still works without
};

class TiledLevelConverter {
 public:
  // `resourcePath` is the level's resource path ("marvokLevels/Level2").
  // False with `error` set when the map cannot make a level at all.
  static bool convert(const TiledMap& map, const std::string& resourcePath, TiledConversion& out, std::string& error);

  // Reads a map's text (external tilesets are looked up in the content
  // roots beside the map) and converts it: the converter that the ".tmj"
  // template format uses.
  static bool convertText(const std::string& text, const std::string& resourcePath, nlohmann::json& out,
                          std::string& error);

  // The template path a class names (see above).
  static std::string templatePathForClass(const std::string& cls);

  // A Tiled property value as the field of that kind reads it from content:
  // object ids become marker paths (through `objectPath`), "#aarrggbb"
  // colours become "#rrggbbaa", class values {x, y} become [x, y], and
  // strings like "1, 0" or "[1, 0]" become arrays for vector fields.
  // `kind` is the field's kind (FieldInfo::kind) or "" when unknown.
  static bool propertyToFieldValue(const TiledProperty& prop, const std::string& kind,
                                   const std::function<std::string(int id)>& objectPath, nlohmann::json& out,
                                   std::string& error);

  // Registers the ".tmj" template format with the engine's resources.
  static void registerFormat();
};
