/*
 * Gives each game test a clean start by renewing the engine world, then the game's statics, then
 * the desktop platform setting, and last an empty data folder published through an environment
 * variable.
 */
#include "tests/support/GameTest.hpp"

#include <cstdlib>
#include <string>


#include "engine/core/StaticReset.hpp"
#include "engine/platform/Application.hpp"
#include "game/vantrel/core/data/GameData.hpp"

namespace testing_support {

void freshGame() {
  freshTestWorld();
  engine::StaticReset::resetAll();
  asDesktopGame();
}

void asDesktopGame() {
#if defined(__EMSCRIPTEN__)
  GameData::platform = Platform::SmartPhone;
  // A platform the fixture chose (a pretended phone) stays; only the built one goes.
  if (engine::Application::platform() == engine::RuntimePlatform::Web)
    engine::Application::setPlatform(engine::RuntimePlatform::Linux);
#endif
}

void GameTest::SetUp() {
  EngineTest::SetUp();
  engine::StaticReset::resetAll();
  // Has to follow the reset, which would put the platform back to its start-up value.
  asDesktopGame();
  dataDir_ = scratchPath("grendivar-test");
  std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_);
  ::setenv("GRENDIVAR_DATA_DIR", dataDir_.c_str(), 1);
}

void GameTest::TearDown() {
  EngineTest::TearDown();
  engine::StaticReset::resetAll();
  // With an error code, a failed delete does not throw out of the teardown.
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

}  // namespace testing_support
