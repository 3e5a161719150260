// A fresh world drawn into an off-screen software target: the same renderer
// as the window, no display needed. Content comes from the game's content
// folder, the drawn art, and a temporary folder tests may write pictures to.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/sdl/HeadlessTarget.hpp"
#include "engine/sdl/PngFile.hpp"
#include "engine/sdl/Renderer.hpp"
#include "tests/support/EngineTest.hpp"

namespace testing_support {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& o, const Rgba& c) {
  return o << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

class RenderTest : public EngineTest {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 160;

  void SetUp() override {
    char pattern[] = "/tmp/grendivar-render-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    temp_ = pattern;
    EngineTest::SetUp();
    target_ = engine::sdl::HeadlessTarget::create(kWidth, kHeight);
    ASSERT_TRUE(target_);
    renderer_ = std::make_unique<engine::sdl::Renderer>(target_->renderer());
  }
  void TearDown() override {
    renderer_.reset();
    target_.reset();
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = nullptr;
    EngineTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(temp_, ec);
  }
  void configureWorld() override {
    engine::Resources::setRoots({GRENDIVAR_CONTENT_DIR, GRENDIVAR_GENERATED_DIR, temp_ + "/content"});
    engine::Screen::setSize(kWidth, kHeight);
  }

  // A camera tagged MainCamera at (0, 0, -10) showing 100 pixels per unit.
  engine::Camera* addCamera(engine::Color background = {0.2f, 0.3f, 0.5f, 1}) {
    auto* go = world().createGameObject("Main Camera");
    go->setTag("MainCamera");
    go->transform().setPosition({0, 0, -10});
    auto* cam = go->addComponent<engine::Camera>();
    cam->orthographicSize = kHeight / 200.0f;
    cam->backgroundColor = background;
    return cam;
  }

  // Steps one frame and draws it.
  void drawFrame() {
    step();
    renderer_->renderFrame();
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = renderer_->readPixels();
    ASSERT_NE(frame_, nullptr);
  }
  // The drawn pixel at x, y with y counted from the bottom, like the game.
  Rgba pixel(int x, int y) const {
    int row = kHeight - 1 - y;
    const auto* p = static_cast<const Uint8*>(frame_->pixels) + row * frame_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // A world point's pixel for the camera of addCamera().
  Rgba pixelAtWorld(float x, float y) const {
    return pixel(static_cast<int>(kWidth / 2 + x * 100), static_cast<int>(kHeight / 2 + y * 100));
  }

  // Writes a PNG into the temporary content root; `paint` fills the RGBA pixels.
  template <typename F>
  void writePicture(const std::string& path, int w, int h, F paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Rgba c = paint(x, y);  // y from the top, as files store it
        auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = static_cast<Uint8>(c.r);
        p[1] = static_cast<Uint8>(c.g);
        p[2] = static_cast<Uint8>(c.b);
        p[3] = static_cast<Uint8>(c.a);
      }
    std::filesystem::create_directories(std::filesystem::path(temp_ + "/content/" + path).parent_path());
    std::string why;
    ASSERT_TRUE(engine::sdl::savePng(s, temp_ + "/content/" + path + ".png", why)) << why;
    SDL_FreeSurface(s);
  }

  const std::string& temp() const { return temp_; }
  engine::sdl::Renderer& renderer() { return *renderer_; }
  // A new renderer on the same target: its caches start empty.
  void remakeRenderer() {
    renderer_.reset();
    renderer_ = std::make_unique<engine::sdl::Renderer>(target_->renderer());
  }

 private:
  std::string temp_;
  std::unique_ptr<engine::sdl::HeadlessTarget> target_;
  std::unique_ptr<engine::sdl::Renderer> renderer_;
  SDL_Surface* frame_ = nullptr;
};

inline bool near(Rgba a, Rgba b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace testing_support
