// Test main of the board and level-page tests: the game's content, the
// engine's types, a quiet log, and the reset of every static these tests touch.
#include <cstdlib>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/anim/AnimTypes.hpp"
#include "engine/core/CoreTypes.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/UiTypes.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/platform/Application.hpp"
#include "game/robotgame/src/MarvokPlatform/EnemyBase.hpp"
#include "game/robotgame/src/MarvokPlatform/platform/PlaneSwitch.hpp"
#include "game/robotgame/src/MarvokPlatform/stage/PlatformLevelInfo.hpp"
#include "game/vantrel/ad/BannerBackGround.hpp"
#include "game/vantrel/core/SpineStatics.hpp"
#include "game/vantrel/input/InputType.hpp"
#include "game/vantrel/input/VntJoyStick.hpp"
#include "game/vantrel/pool/GameObjectPoolOld.hpp"
#include "game/vantrel/ui/Toast/Toast.hpp"
#include "game/robotgame/Scenes/select/SelectLevelSceneManager.hpp"
#include "game/robotgame/src/RobotGame/assemble/RobotPartsRectTransform.hpp"
#include "game/robotgame/src/RobotGame/assemble/Zhuazi.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "tests/game/board/BoardTest.hpp"


namespace board_test {

// Called from both SetUp and TearDown, so a test starts from clean statics even when the one
// before it left them dirty, and leaves none behind for the next. A class whose static state a
// board test touches needs its own reset in this list, or that state carries over between tests of
// the same process.
void resetGameStatics() {
  SpineStatics::reset();
  BannerBackGround::reset();
  GameObjectPool::reset();
  GameObjectPoolOld::reset();
  Toast::reset();
  VntJoyStick::reset();
  InputType::reset();
  RobotPartsRectTransform::reset();
  Zhuazi::reset();
  SelectLevelSceneManager::reset();
  // The platform level keeps a few of its own (the road test opens level 1).
  EnemyBase::reset();
  PlaneSwitch::reset();
  PlatformLevelInfo::reset();
  engine::PhysicsLayers::resetCollisionMatrix();
  engine::Application::reset();
}

// The statics are reset before the screen gets its 1600 x 800 size, and the data directory is
// ready before the test body runs.
void BoardTest::SetUp() {
  EngineTest::SetUp();
  resetGameStatics();
  engine::Screen::setSize(1600, 800);
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Process id, suite and test name together keep the directories of tests running side by side
  // apart.
  std::string name = std::string("grendivar-board-") + std::to_string(::getpid()) + "-" + info->test_suite_name() +
                     "-" + info->name();
  // Parameterised tests have slashes in their names, which would turn the one directory into
  // nested ones: "A/B" becomes "A_B".
  for (char& c : name)
    if (c == '/') c = '_';
  dataDir_ = std::filesystem::temp_directory_path() / name;
  // A run that died before its TearDown can leave a directory of the same name, so it is emptied
  // first.
  std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_);
  ::setenv("GRENDIVAR_DATA_DIR", dataDir_.c_str(), 1);
}

void BoardTest::TearDown() {
  EngineTest::TearDown();
  resetGameStatics();
  // With an error code, remove_all reports a failure instead of throwing, so a directory that
  // can't be deleted doesn't fail the test.
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

engine::GameObject* BoardTest::canvas(const std::string& name) {
  engine::GameObject* go = world().createGameObject(name, nullptr, true);
  go->addComponent<engine::Canvas>();
  return go;
}

// A null parent makes the element a root object.
engine::GameObject* BoardTest::element(const std::string& name, engine::GameObject* parent, engine::Vector2 anchored) {
  engine::GameObject* go = world().createGameObject(name, parent ? &parent->transform() : nullptr, true);
  go->rectTransform()->setAnchoredPosition(anchored);
  return go;
}

}  // namespace board_test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::setEchoToStderr(false);
  // The roots and the type registrations are set once for the whole process, before the first test
  // runs.
  engine::Resources::setRoots({std::string(GRENDIVAR_SOURCE_DIR) + "/tests/game/board/data", GRENDIVAR_CONTENT_DIR,
                               GRENDIVAR_GENERATED_DIR});
  engine::registerCoreTypes();
  engine::registerUiTypes();
  engine::registerPhysicsTypes();
  engine::registerAnimTypes();
  return RUN_ALL_TESTS();
}
