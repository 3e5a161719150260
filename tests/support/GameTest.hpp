// A fresh game for every test: a fresh world (EngineTest), every static of
// the game and of the engine services back at its start-up value, and an
// empty data folder of its own (GRENDIVAR_DATA_DIR) for the save file and
// the preferences.
#pragma once

#include <filesystem>

#include "tests/support/EngineTest.hpp"

namespace testing_support {

void resetAllStatics();

class GameTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  std::filesystem::path dataDir_;
};

}  // namespace testing_support
