// The board and the level pages drawn off screen with the game's renderer
// at the window's default size (1280 x 640, canvas scale 0.8). Pictures go
// to GRENDIVAR_SHOTS_DIR when it is set, so a developer can look at them.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Screen.hpp"
#include "engine/sdl/HeadlessTarget.hpp"
#include "engine/sdl/Renderer.hpp"
#include "tests/game/robotgame/src/assemble/BoardTest.hpp"

namespace board_test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  int distance(Rgb o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
  bool greyish(int tolerance = 14) const {
    return std::abs(r - g) <= tolerance && std::abs(g - b) <= tolerance && std::abs(r - b) <= tolerance;
  }
};

class RenderFixture : public BoardTest {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 640;
  static constexpr float kScale = kHeight / 800.0f;

  void SetUp() override {
    BoardTest::SetUp();
    engine::Screen::setSize(kWidth, kHeight);
    target_ = engine::sdl::HeadlessTarget::create(kWidth, kHeight);
    ASSERT_TRUE(target_);
    renderer_ = std::make_unique<engine::sdl::Renderer>(target_->renderer());
  }
  void TearDown() override {
    frame_ = {};
    renderer_.reset();
    target_.reset();
    BoardTest::TearDown();
  }
  void draw(const std::string& shotName) {
    renderer_->renderFrame();
    frame_ = renderer_->readPicture();
    ASSERT_FALSE(frame_.rgba.empty());
    if (const char* dir = std::getenv("GRENDIVAR_SHOTS_DIR")) renderer_->savePng(std::string(dir) + "/" + shotName);
  }
  // The pixel under a screen point (origin bottom left).
  Rgb pixel(engine::Vector3 screen) const {
    int x = static_cast<int>(screen.x), row = kHeight - 1 - static_cast<int>(screen.y);
    const uint8_t* p = frame_.at(x, row);
    return {p[0], p[1], p[2]};
  }

 private:
  std::unique_ptr<engine::sdl::HeadlessTarget> target_;
  std::unique_ptr<engine::sdl::Renderer> renderer_;
  engine::sdl::Renderer::Picture frame_;
};

}  // namespace board_test
