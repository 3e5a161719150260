/*
 * Points the engine's resource lookup at the test maps for the length of one test. Setup remembers
 * the previous roots and teardown puts them back; both clear the cache, so nothing loaded under
 * one set of roots is served under the other. The helpers read test maps as JSON and count logged
 * errors.
 */
#include "LevelsTestSupport.hpp"

#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

GRENDIVAR_DEFINE_COMPONENT(LevelTestMover, engine::Component)

void LevelTestMover::declare(engine::TypeBuilder<LevelTestMover>& t) {
  t.field("speed", &LevelTestMover::speed)
      .field("dir", &LevelTestMover::dir)
      .field("mode", &LevelTestMover::mode)
      .field("start", &LevelTestMover::start)
      .field("end", &LevelTestMover::end);
}

std::string LevelsTest::dataDir() { return std::string(GRENDIVAR_SOURCE_DIR) + "/tests/game/robotgame/src/marvokPlatform/stage/data"; }

void LevelsTest::SetUp() {
  EngineTest::SetUp();
  engine::TypeRegistry::global().add<LevelTestMover>();
  savedRoots_ = engine::Resources::roots();
  engine::Resources::setRoots({dataDir(), GRENDIVAR_CONTENT_DIR, GRENDIVAR_GENERATED_DIR});
  engine::Resources::clearCache();
}

void LevelsTest::TearDown() {
  engine::Resources::setRoots(savedRoots_);
  engine::Resources::clearCache();
  EngineTest::TearDown();
}

int LevelsTest::errorLines() const {
  int n = 0;
  // The level info component is the stage's; a build of the map side alone
  // does not have it, and the maps still load without it.
  bool haveInfo = engine::TypeRegistry::global().find("PlatformLevelInfo") != nullptr;
  // The cast is needed because this method is const and log() is not; the lines are just read.
  for (const auto& line : const_cast<LevelsTest*>(this)->log().lines)
    if (line.level == engine::LogLevel::Error && (haveInfo || line.text.find("PlatformLevelInfo") == std::string::npos))
      ++n;
  return n;
}

nlohmann::json LevelsTest::readJson(const std::string& relative) {
  std::ifstream in(dataDir() + "/" + relative);
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions off, a missing or malformed file gives a discarded value, for which
  // is_object() is false.
  return nlohmann::json::parse(ss.str(), nullptr, false);
}
