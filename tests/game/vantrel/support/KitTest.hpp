// The kit's test fixture: a fresh game for every test (GameTest).
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "tests/support/GameTest.hpp"

namespace kit_test {

class KitTest : public testing_support::GameTest {
 protected:
  engine::GameObject* object(const std::string& name, engine::Transform* parent = nullptr, bool rect = false) {
    return world().createGameObject(name, parent, rect);
  }
};

}  // namespace kit_test
