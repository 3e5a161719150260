#include <gtest/gtest.h>

#include "engine/core/CoreTypes.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "tests/support/EngineTest.hpp"

// Physics types only so that converted maps can be built into objects (the
// ground's collider); the format module itself does not use physics.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  testing_support::testWorldSettings().contentRoots = {GRENDIVAR_TEST_DATA_DIR};
  testing_support::freshTestWorld();
  engine::registerCoreTypes(engine::TypeRegistry::global());
  engine::registerPhysicsTypes(engine::TypeRegistry::global());
  return RUN_ALL_TESTS();
}
