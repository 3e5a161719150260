// Test main of the spine's tests: the game's content folders, the engine's
// types, a quiet log, and the reset of every static the spine keeps.
#include <gtest/gtest.h>

#include "engine/core/CoreTypes.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/anim/AnimTypes.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/ui/UiTypes.hpp"
#include "engine/platform/Application.hpp"
#include "game/vantrel/core/SpineStatics.hpp"
#include "tests/game/vantrel_core/SpineTest.hpp"

namespace spine_test {
void resetGameStatics() {
  SpineStatics::reset();
  engine::Application::reset();
}
}  // namespace spine_test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::setEchoToStderr(false);
  engine::Resources::setRoots({GRENDIVAR_CONTENT_DIR, GRENDIVAR_GENERATED_DIR});
  engine::registerCoreTypes();
  engine::registerUiTypes();
  engine::registerPhysicsTypes();
  engine::registerAnimTypes();
  return RUN_ALL_TESTS();
}
