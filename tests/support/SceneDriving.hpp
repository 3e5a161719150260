// A test that drives a whole scene from content by the keyboard: load it,
// tap keys, find the component that runs it. Mixed into a fixture that has
// world() and step() (EngineTest and the fixtures built on it).
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/Keyboard.hpp"

namespace testing_support {

template <class Base>
class SceneDriving : public Base {
 protected:
  // Loads `scene` and lets its first two frames run.
  void load(const std::string& scene) {
    this->world().scenes().loadScene(scene);
    this->step(2);
    ASSERT_EQ(this->world().scenes().activeScene().name(), scene);
  }
  // Presses `key` for one frame, then lets it go for one.
  void tap(engine::Key key) {
    engine::InputSystem::current().keyboard()->queueKey(key, true);
    this->step(1);
    engine::InputSystem::current().keyboard()->queueKey(key, false);
    this->step(1);
  }
  // The first component of type T under the active scene's roots.
  template <class T>
  T* driver() {
    for (const auto& root : this->world().scenes().activeScene().rootObjects())
      if (T* t = root->template getComponentInChildren<T>()) return t;
    return nullptr;
  }
};

}  // namespace testing_support
