// Test main of the spine's tests: the game's content folders, the engine's
// types, a quiet log, and the reset of every static the spine keeps.
#include <gtest/gtest.h>

#include "engine/core/CoreTypes.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/UiTypes.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/vantrel/core/AlwaysLoadScene.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/data/GameDataBase.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "game/vantrel/objects/CanvasInGame.hpp"
#include "game/vantrel/objects/MainCamera.hpp"
#include "game/vantrel/objects/SceneCamera.hpp"
#include "game/vantrel/objects/UICamera.hpp"
#include "engine/platform/Application.hpp"
#include "tests/game/vantrel_core/SpineTest.hpp"

namespace spine_test {
void resetGameStatics() {
  GameData::reset();
  GameDataBase::reset();
  GameEvent::reset();
  GameEventRobotGame::reset();
  GameDebug::reset();
  GameManager::reset();
  AlwaysLoadScene::reset();
  MainCamera::reset();
  SceneCamera::reset();
  UICamera::reset();
  CanvasInGame::reset();
  engine::Application::reset();
}
}  // namespace spine_test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::setEchoToStderr(false);
  engine::Resources::setRoots({GRENDIVAR_CONTENT_DIR, GRENDIVAR_GENERATED_DIR});
  engine::registerCoreTypes();
  engine::registerUiTypes();
  return RUN_ALL_TESTS();
}
