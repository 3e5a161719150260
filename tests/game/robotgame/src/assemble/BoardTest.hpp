// A fresh game for every board and level-page test: a fresh world, the
// game's statics back at their start-up values, a data folder of its own for
// the save file, a 1600 x 800 screen (so canvas units are pixels) and the
// test part files (data/robot) in front of the game's content.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/Canvas.hpp"
#include "tests/support/GameTest.hpp"

namespace board_test {

class BoardTest : public testing_support::GameTest {
 protected:
  void SetUp() override;

  // A screen-pixel canvas filling the screen.
  engine::GameObject* canvas(const std::string& name = "Canvas");
  // A UI element with a point anchor at its parent's centre.
  engine::GameObject* element(const std::string& name, engine::GameObject* parent,
                              engine::Vector2 anchored = {0, 0});
  // Steps until `done` holds, at most `limit` frames; the frames taken.
  template <typename F>
  int stepUntil(F done, int limit = 600) {
    int n = 0;
    while (!done() && n < limit) {
      step();
      ++n;
    }
    return n;
  }
};

}  // namespace board_test
