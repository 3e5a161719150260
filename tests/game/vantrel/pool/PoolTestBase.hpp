// A kit test whose resource roots start with this folder's data, so the pools
// find the small templates the tests give them before the game's own.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Resources.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

class PoolTestBase : public kit_test::KitTest {
 protected:
  void configureWorld() override {
    KitTest::configureWorld();
    std::vector<std::string> roots = engine::Resources::roots();
    roots.insert(roots.begin(), GRENDIVAR_SOURCE_DIR "/tests/game/vantrel/pool/data");
    engine::Resources::setRoots(roots);
  }
};
