/*
 * Runs the audio tests: test settings and a fresh world come first, then the core types, then the
 * tests.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreTypes.hpp"
#include "tests/support/EngineTest.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  testing_support::testWorldSettings().contentRoots = {GRENDIVAR_TEST_DATA_DIR, GRENDIVAR_GENERATED_DIR};
  testing_support::freshTestWorld();
  engine::registerCoreTypes(engine::TypeRegistry::global());
  return RUN_ALL_TESTS();
}
