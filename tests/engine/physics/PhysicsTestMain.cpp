/*
 * Runs the physics tests once the resource root is set and the core and physics types are
 * registered, with log echo to stderr off.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreTypes.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/physics/PhysicsTypes.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::setEchoToStderr(false);
  engine::Resources::setRoots({GRENDIVAR_TEST_DATA_DIR});
  engine::registerCoreTypes(engine::TypeRegistry::global());
  engine::registerPhysicsTypes(engine::TypeRegistry::global());
  return RUN_ALL_TESTS();
}
