#include "engine/sdl/MainLoop.hpp"

#include <cstdlib>
#include <memory>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine::sdl {

#if defined(__EMSCRIPTEN__)
namespace {
// The page calls back long after runMainLoop's caller is gone, so the loop
// lives here until the last frame.
std::unique_ptr<MainLoop>& running() {
  static std::unique_ptr<MainLoop> loop;
  return loop;
}

void browserFrame(void*) {
  static bool firstShown = false;
  MainLoop* loop = running().get();
  if (loop && loop->frame()) {
    if (!firstShown) {
      firstShown = true;
      // The page keeps its loading cover up until the game has drawn.
      EM_ASM({
        if (typeof window !== 'undefined' && typeof window['grendivarFirstFrame'] === 'function')
          window['grendivarFirstFrame']();
      });
    }
    return;
  }
  if (!loop) return;
  emscripten_cancel_main_loop();
  const int status = loop->finish ? loop->finish() : 0;
  running().reset();
  emscripten_force_exit(status);
}
}  // namespace

int runMainLoop(MainLoop loop) {
  running() = std::make_unique<MainLoop>(std::move(loop));
  // 0: the page's own frame rate (animation frames); true: main stops here,
  // keeping its frame's objects, as a loop of our own would.
  emscripten_set_main_loop_arg(&browserFrame, nullptr, 0, true);
  return 0;  // not reached
}

bool mainLoopIsTheBrowsers() { return true; }
#else
int runMainLoop(MainLoop loop) {
  while (loop.frame())
    if (loop.pace) loop.pace();
  return loop.finish ? loop.finish() : 0;
}

bool mainLoopIsTheBrowsers() { return false; }
#endif

}  // namespace engine::sdl
