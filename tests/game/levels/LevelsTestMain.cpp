// Test main of the level tests: the engine's types and a quiet log (each
// test sets its own content roots).
#include <gtest/gtest.h>

#include "engine/core/CoreTypes.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsTypes.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::setEchoToStderr(false);
  engine::registerCoreTypes();
  engine::registerPhysicsTypes();
  return RUN_ALL_TESTS();
}
