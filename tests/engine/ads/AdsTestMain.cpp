// Test main of the ads module: the game's content (the network's views,
// settings, strings and drawn art), and the UI and ads types they name.
#include <gtest/gtest.h>

#include "engine/ads/AdsTypes.hpp"
#include "engine/core/CoreTypes.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/ui/UiTypes.hpp"
#include "tests/support/EngineTest.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  testing_support::testWorldSettings().contentRoots = {GRENDIVAR_CONTENT_DIR, GRENDIVAR_GENERATED_DIR};
  testing_support::freshTestWorld();
  engine::registerCoreTypes(engine::TypeRegistry::global());
  engine::registerUiTypes(engine::TypeRegistry::global());
  engine::registerAdsTypes(engine::TypeRegistry::global());
  return RUN_ALL_TESTS();
}
