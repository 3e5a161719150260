// A fresh game for every test: a fresh world (EngineTest), every static of
// the game back at its start-up value (each registers its own reset with
// engine::StaticReset), and an empty data folder of its own
// (GRENDIVAR_DATA_DIR) for the save file and the preferences.
#pragma once

#include <filesystem>

#include "engine/core/StaticReset.hpp"
#include "tests/support/EngineTest.hpp"

namespace testing_support {

// A fresh configured world and every static of the game at its start-up
// value: what a new process of the game would start with.
void freshGame();

// The game's tests play the desktop build whatever they are built for: in a
// browser build of the tests every game would otherwise start on the Web.
// The tests of the Web set GameData::platform or the engine's platform
// themselves. Nothing happens in a desktop build.
void asDesktopGame();

class GameTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A fresh world made like the one the test started with (configureWorld
  // included) and the game's statics back at their start-up values.
  void freshGame() {
    freshWorld();
    engine::StaticReset::resetAll();
    asDesktopGame();
  }
  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  std::filesystem::path dataDir_;
};

}  // namespace testing_support
