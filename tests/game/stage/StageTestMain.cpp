// Test main of the stage: the game's content folders, every engine type the
// templates use, and a quiet log.
#include <gtest/gtest.h>

#include "engine/anim/AnimTypes.hpp"
#include "engine/core/CoreTypes.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/ui/UiTypes.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::setEchoToStderr(false);
  engine::Resources::setRoots({std::string(GRENDIVAR_SOURCE_DIR) + "/tests/game/stage/data", GRENDIVAR_CONTENT_DIR,
                               GRENDIVAR_GENERATED_DIR});
  engine::registerCoreTypes();
  engine::registerUiTypes();
  engine::registerPhysicsTypes();
  engine::registerAnimTypes();
  return RUN_ALL_TESTS();
}
