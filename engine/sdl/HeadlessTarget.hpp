// An off-screen picture to draw into with SDL's software renderer: no video
// driver, no display, no GPU. Headless runs, screenshots in tests and the
// benchmarks draw into one of these with the same renderer as the window.
//
// The picture starts black and transparent without being written: its
// pixels are zeroed memory fresh from the system, so a headless run that
// never draws (a replay) touches none of its pages.
#pragma once

#include <cstdlib>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::sdl {

class HeadlessTarget {
 public:
  // Null (with a log line) when SDL cannot make the surface or the renderer.
  static std::unique_ptr<HeadlessTarget> create(int width, int height);
  ~HeadlessTarget();
  HeadlessTarget(const HeadlessTarget&) = delete;
  HeadlessTarget& operator=(const HeadlessTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }
  int width() const;
  int height() const;

 private:
  HeadlessTarget() = default;
  struct FreePixels {
    void operator()(void* p) const { std::free(p); }
  };
  std::unique_ptr<void, FreePixels> pixels_;  // outlives the surface that shows it
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine::sdl
