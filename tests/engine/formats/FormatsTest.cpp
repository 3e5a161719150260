/*
 * Prepares the map tests: set-up makes MapTestMover known by name, empties the resource cache and
 * registers a ".tmj" reader that passes map text to the converter with the settings built here.
 * Loading a template by path then runs through that reader, so converted maps behave like other
 * templates. The JSON reader supplies raw maps for tests to alter.
 */
#include "tests/engine/formats/FormatsTest.hpp"

#include <fstream>
#include <sstream>

#include "engine/core/Resources.hpp"
#include "engine/core/TypeInfo.hpp"

using nlohmann::json;

GRENDIVAR_DEFINE_COMPONENT(MapTestMover, engine::Component)

void MapTestMover::declare(engine::TypeBuilder<MapTestMover>& t) {
  t.field("speed", &MapTestMover::speed)
      .field("dir", &MapTestMover::dir)
      .field("mode", &MapTestMover::mode)
      .field("start", &MapTestMover::start)
      .field("end", &MapTestMover::end);
}

const engine::TiledLevelSettings& FormatsTest::settings() {
  // Built on first use and kept for the whole run, so the returned reference stays valid.
  static const engine::TiledLevelSettings s = [] {
    engine::TiledLevelSettings out;
    out.templateForClass = [](const std::string& cls) { return "formats/" + cls; };
    out.markerClasses = {"Marker", "Waypoint"};
    out.startClass = "Start";
    out.groundTag = "Floor";
    out.groundLayer = "Ground";
    out.rootComponents = [](const engine::TiledMap& map, const engine::TiledLevelStart& start) {
      return json::array({{{"type", "MapTestMover"}, {"speed", map.width}, {"dir", {start.x, start.y}}}});
    };
    return out;
  }();
  return s;
}

void FormatsTest::SetUp() {
  EngineTest::SetUp();
  engine::TypeRegistry::global().add<MapTestMover>();
  engine::Resources::clearCache();
  engine::Resources::registerTemplateFormat(
      ".tmj", [](const std::string& text, const std::string& path, json& out, std::string& error) {
        return engine::TiledLevelConverter::convertText(text, path, settings(), out, error);
      });
}

json FormatsTest::readJson(const std::string& name) {
  std::ifstream in(std::string(GRENDIVAR_TEST_DATA_DIR) + "/formats/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions off, a missing or malformed file gives a discarded value, for which
  // is_object() is false.
  return json::parse(ss.str(), nullptr, false);
}

int FormatsTest::errorLines() {
  int n = 0;
  for (const auto& line : log().lines)
    if (line.level == engine::LogLevel::Error) ++n;
  return n;
}
