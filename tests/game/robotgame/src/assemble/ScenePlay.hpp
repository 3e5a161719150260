// Playing the shipped assembly scene with the mouse, for the scene and
// render tests.
#pragma once

#include "engine/core/Scene.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/Mouse.hpp"
#include "game/robotgame/src/assemble/AssembleRobot.hpp"
#include "engine/core/World.hpp"

namespace board_test {

template <typename T>
T* findInScene() {
  for (const auto& root : engine::World::current().scenes().activeScene().rootObjects())
    if (T* t = root->getComponentInChildren<T>(true)) return t;
  return nullptr;
}

class ScenePlay {
 public:
  explicit ScenePlay(std::function<void(int)> step) : step_(std::move(step)) {}
  engine::Mouse& mouse() { return *engine::InputSystem::current().mouse(); }
  // Presses at `from` and moves to `to` in six frames, still held.
  void press(engine::Vector3 from, engine::Vector3 to) {
    mouse().queueMove(from.xy());
    step_(1);
    mouse().queueButton(engine::MouseButton::Left, true);
    step_(1);
    for (int i = 1; i <= 6; ++i) {
      mouse().queueMove((from + (to - from) * (static_cast<float>(i) / 6)).xy());
      step_(1);
    }
  }
  void release() {
    mouse().queueButton(engine::MouseButton::Left, false);
    step_(1);
  }
  void drag(engine::Vector3 from, engine::Vector3 to) {
    press(from, to);
    release();
  }
  // The open outline of the part `z` carries, or null.
  static engine::GameObject* outlineFor(AssembleRobot& board, Zhuazi& z) {
    if (!z.assembleRobotPart) return nullptr;
    for (const auto& c : board.loaderRobotPartsOutline->children())
      if (auto* p = c->getComponent<AssembleRobotPart>())
        if (c->activeSelf() && p->itemData.libname == z.assembleRobotPart->itemData.libname) return c.get();
    return nullptr;
  }
  // Moves every claw whose part has an open outline onto it (only the
  // claws carrying `only`, when given); the fills made.
  int placeWhatFits(AssembleRobot& board, const std::string& only = "") {
    int placed = 0;
    for (const auto& ref : board.listZhuazi) {
      Zhuazi* z = ref.get();
      engine::GameObject* target = outlineFor(board, *z);
      if (!target) continue;
      if (!only.empty() && z->assembleRobotPart->itemData.libname != only) continue;
      drag(z->transform().position(), target->transform().position() + engine::Vector3{20, -15, 0});
      ++placed;
      step_(75);  // the claw fetches and comes home
    }
    return placed;
  }

 private:
  std::function<void(int)> step_;
};

}  // namespace board_test
