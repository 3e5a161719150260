// Checks level maps before they reach a player: every object names a known
// class with typed, present properties, marker references resolve, the map
// has exactly one end point and one start, object ids are unique, every
// object lies inside the map, the tiles have pictures, and every enemy can
// be reached by the robot's attacks (none sealed in ground or walled off).
// Each problem names the file, the layer and the object id.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "LevelRules.hpp"
#include "engine/formats/TiledMap.hpp"

struct LevelProblem {
  std::string file;
  std::string layer;  // "" for the map as a whole
  int objectId = 0;   // 0 when no single object is at fault
  std::string message;
  // "Level2.tmj: layer 'Enemies' object 12: ..."
  std::string text() const;
};

class LevelChecker {
 public:
  // Asks whether a resource exists: a template ("vantrel/Spring") or a
  // sprite ("stage/tiles/dirt"). The defaults look in the engine's content roots.
  using ResourceTest = std::function<bool(const std::string& path)>;

  explicit LevelChecker(LevelRules rules);
  void setTemplateTest(ResourceTest test) { templateExists_ = std::move(test); }
  void setSpriteTest(ResourceTest test) { spriteExists_ = std::move(test); }

  // A map file on disk; its tilesets and their images are looked up beside it.
  std::vector<LevelProblem> checkFile(const std::string& path) const;
  // A map's text; `readFile` reads files relative to the map (tilesets) and
  // `fileExists` tests them (tileset images, relative to the map too).
  std::vector<LevelProblem> checkText(const std::string& file, const std::string& text, const engine::TiledFileReader& readFile,
                                      const std::function<bool(const std::string&)>& fileExists) const;

  // Converts both maps and reports the first difference: a map that the
  // editor opened and saved again must make the same level.
  static std::vector<LevelProblem> compareLevels(const std::string& original, const std::string& resaved);

 private:
  LevelRules rules_;
  ResourceTest templateExists_;
  ResourceTest spriteExists_;
};
