#include <gtest/gtest.h>

#include "engine/core/CoreTypes.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/physics/PhysicsTypes.hpp"

// Physics types only so that converted maps can be built into objects (the
// ground's collider); the format module itself does not use physics.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::setEchoToStderr(false);
  engine::Resources::setRoots({GRENDIVAR_TEST_DATA_DIR});
  engine::registerCoreTypes(engine::TypeRegistry::global());
  engine::registerPhysicsTypes(engine::TypeRegistry::global());
  return RUN_ALL_TESTS();
}
