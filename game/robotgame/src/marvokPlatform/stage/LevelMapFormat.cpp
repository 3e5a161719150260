/*
 * Gives the engine's Tiled converter the robot game's names and ties it to the ".tmj" extension.
 * Once registerFormat has run, a map's text goes through the registered function together with
 * settings(), which in turn carries templatePathForClass as the rule for class names.
 */
#include "game/robotgame/src/marvokPlatform/stage/LevelMapFormat.hpp"

#include "engine/core/Resources.hpp"

using nlohmann::json;

const engine::TiledLevelSettings& LevelMapFormat::settings() {
  // Built on the first call and shared by later ones, so callers may keep the reference.
  static const engine::TiledLevelSettings s = [] {
    engine::TiledLevelSettings out;
    out.templateForClass = &LevelMapFormat::templatePathForClass;
    out.markerClasses = {"Marker"};
    out.startClass = "PlayerStart";
    out.groundTag = "Ground";
    out.groundLayer = "Ground";
    out.rootComponents = [](const engine::TiledMap& map, const engine::TiledLevelStart& start) {
      // A theme that is absent or not a string becomes an empty name, since get<std::string>()
      // would throw on another type.
      const engine::TiledProperty* theme = engine::findProperty(map.properties, "theme");
      json info = {{"type", "PlatformLevelInfo"},
                   {"bounds", {0, 0, map.width, map.height}},
                   {"playerStart", {start.x, start.y}},
                   {"theme", theme && theme->value.is_string() ? theme->value.get<std::string>() : std::string()}};
      return json::array({info});
    };
    return out;
  }();
  return s;
}

std::string LevelMapFormat::templatePathForClass(const std::string& cls) {
  if (cls.find('/') != std::string::npos) return cls;
  // The object pool's folders, in its order, so a level and the pool agree on what a name means.
  static const char* folders[] = {"vantrel/", "marvokLevels/"};
  // The first hit wins: a class with a file in both folders resolves to "vantrel/".
  for (const char* folder : folders)
    if (!engine::Resources::findFile(std::string(folder) + cls + ".json").empty()) return folder + cls;
  return std::string(folders[0]) + cls;
}

void LevelMapFormat::registerFormat() {
  engine::Resources::registerTemplateFormat(
      ".tmj", [](const std::string& text, const std::string& path, json& out, std::string& error) {
        return engine::TiledLevelConverter::convertText(text, path, settings(), out, error);
      });
}
