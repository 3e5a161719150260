// Shared by the level tests: a fresh world whose content roots put the test
// maps first, and a small component with one field of each kind a level
// property may set.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "tests/support/EngineTest.hpp"

enum class LevelTestMode { LeftRight, UpDown };
GRENDIVAR_ENUM_NAMES(LevelTestMode, "LeftRight", "UpDown")

class LevelTestMover : public engine::Component {
  GRENDIVAR_COMPONENT(LevelTestMover)

 public:
  float speed = 1;
  engine::Vector2 dir{0, 0};
  LevelTestMode mode = LevelTestMode::LeftRight;
  engine::Ref<engine::GameObject> start;
  engine::Ref<engine::GameObject> end;
  static void declare(engine::TypeBuilder<LevelTestMover>& t);
};

class LevelsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Lines logged at error level so far.
  int errorLines() const;
  // A file of tests/game/robotgame/src/marvokPlatform/stage/data as JSON.
  static nlohmann::json readJson(const std::string& relative);
  static std::string dataDir();

 private:
  std::vector<std::string> savedRoots_;
};
