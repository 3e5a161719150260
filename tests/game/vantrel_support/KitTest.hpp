// The kit's test fixture: a fresh engine world (EngineTest) and every static
// of the kit back at its start-up value, before and after each test.
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "tests/support/EngineTest.hpp"

namespace kit_test {

void resetKitStatics();

class KitTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    resetKitStatics();
  }
  void TearDown() override {
    EngineTest::TearDown();
    resetKitStatics();
  }
  engine::GameObject* object(const std::string& name, engine::Transform* parent = nullptr, bool rect = false) {
    return world().createGameObject(name, parent, rect);
  }
};

}  // namespace kit_test
