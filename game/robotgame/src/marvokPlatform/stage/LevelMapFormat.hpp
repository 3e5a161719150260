// The robot game's level maps: how the engine's Tiled reader turns a map of
// content/marvokLevels into a level template ("marvokLevels/Level2" from
// Level2.tmj), with the game's names (docs/LEVELS.md): a class names a
// template in the object pool's folders, "PlayerStart" is the robot's start,
// the ground is tagged and layered "Ground", and the level's root carries
// PlatformLevelInfo (the map's extent, the start, the map property "theme").
#pragma once

#include <string>

#include "engine/formats/TiledLevelConverter.hpp"

class LevelMapFormat {
 public:
  // The names above, for the converter and the level checker.
  static const engine::TiledLevelSettings& settings();

  // The template path a class names, looked up as the object pool looks up
  // templates: "vantrel/<class>", then "marvokLevels/<class>"; a class with
  // a '/' is the template path itself; an unknown class still names
  // "vantrel/<class>", so the level builds with a logged placeholder.
  static std::string templatePathForClass(const std::string& cls);

  // Registers the ".tmj" template format with the engine's resources.
  static void registerFormat();
};
