// A level map: any text at the place of a ".tmj" file, with an optional
// tileset file of its own (after a line "#tileset", read as
// "fuzz-tiles.tsj" beside the map), read the ways the game and its tools
// read maps: levelcheck's checks, the map reader and the level converter
// with the game's names, and the level built from it as the game builds it
// (the template instantiated, two frames stepped, so its ground and bodies
// reach the physics).
//
// Promises checked:
// - a refused map has a reason, and levelcheck reports a problem for it;
// - the converter takes what the reader gives and either makes a level or
//   says why; the level template loads exactly when both succeed;
// - levelcheck finds no difference between a map and itself.
#include <cstdio>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/World.hpp"
#include "engine/formats/TiledLevelConverter.hpp"
#include "engine/formats/TiledMap.hpp"
#include "fuzz/support/FuzzSupport.hpp"
#include "game/robotgame/GameTypes.hpp"
#include "game/robotgame/src/marvokPlatform/stage/LevelMapFormat.hpp"
#include "tools/levelcheck/LevelChecker.hpp"

namespace {

LevelRules& rules() {
  static LevelRules r;
  return r;
}

std::string contentRoot() { return fuzz::scratchFolder() + "/content"; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  registerGameTypes(engine::TypeRegistry::global());
  fuzz::freshWorld();
  // levelcheck reads tilesets beside the map only: the game's own is there too.
  std::string tiles;
  if (!fuzz::readFile(engine::Resources::findFile("marvokLevels/stage-tiles.tsj"), tiles) ||
      !fuzz::writeFile(contentRoot() + "/marvokLevels/stage-tiles.tsj", tiles))
    fuzz::fail("cannot copy the game's tileset");
  std::string text, error;
  const std::string file = engine::Resources::findFile("marvokLevels/level-classes.json");
  if (!fuzz::readFile(file, text) || !LevelRules::parse(text, rules(), error))
    fuzz::fail("cannot read the level rules " + file + ": " + error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> files = fuzz::splitFiles(fuzz::text(data, size), "#tileset");
  const std::string& mapText = files[0];
  const std::string tileset = files.size() > 1 ? files[1] : std::string();
  const std::string mapFile = contentRoot() + "/marvokLevels/Fuzz.tmj";
  const std::string tilesetFile = contentRoot() + "/marvokLevels/fuzz-tiles.tsj";
  fuzz::writeFile(mapFile, mapText);
  std::remove(tilesetFile.c_str());
  if (files.size() > 1) fuzz::writeFile(tilesetFile, tileset);
  fuzz::freshWorld({contentRoot()});

  // The map reader with the tileset lookup the converter uses (beside the
  // map in the content roots).
  const engine::TiledFileReader readFile = [](const std::string& relative, std::string& out) {
    const std::string found = engine::Resources::findFile("marvokLevels/" + relative);
    return !found.empty() && engine::Resources::readFile(found, out);
  };
  engine::TiledMap map;
  std::string error;
  const bool read = engine::parseTiledMap(mapText, readFile, map, error);
  if (!read && error.empty()) fuzz::fail("a map was refused without a reason");

  LevelChecker checker(rules());
  const std::vector<LevelProblem> problems = checker.checkFile(mapFile);
  if (!read && problems.empty()) fuzz::fail("levelcheck passed a map the reader refuses: " + error);

  bool converted = false;
  if (read) {
    engine::TiledConversion conversion;
    std::string why;
    converted =
        engine::TiledLevelConverter::convert(map, "marvokLevels/Fuzz", LevelMapFormat::settings(), conversion, why);
    if (!converted && why.empty()) fuzz::fail("a map was not converted and no reason given");
  }
  if (converted && !LevelChecker::compareLevels(mapFile, mapFile).empty()) fuzz::fail("a map differs from itself");
  const engine::Template* level = engine::Template::load("marvokLevels/Fuzz");
  if ((level != nullptr) != converted) fuzz::fail("the level template and the converter disagree about the map");
  if (level) {
    level->instantiate();
    engine::World::current().step(1.0f / 60.0f);
    engine::World::current().step(1.0f / 60.0f);
  }
  return 0;
}
