// Test main of the game's test binaries: a binary's own test content first
// (when its CMakeLists names one with GRENDIVAR_TEST_CONTENT_DIR), then the
// game's content folders; every engine type the templates use; a quiet log.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TypeInfo.hpp"
#include "game/robotgame/GameTypes.hpp"
#include "tests/support/EngineTest.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::vector<std::string>& roots = testing_support::testWorldSettings().contentRoots;
#ifdef GRENDIVAR_TEST_CONTENT_DIR
  roots.push_back(GRENDIVAR_TEST_CONTENT_DIR);
#endif
  roots.push_back(GRENDIVAR_CONTENT_DIR);
  roots.push_back(GRENDIVAR_GENERATED_DIR);
  testing_support::freshTestWorld();
  registerGameTypes(engine::TypeRegistry::global());
  return RUN_ALL_TESTS();
}
