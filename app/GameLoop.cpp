#include "app/GameLoop.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/SoundOutput.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/platform/ScreenCapture.hpp"
#include "engine/sdl/EventPump.hpp"
#include "engine/sdl/FrameClock.hpp"
#include "engine/sdl/HeadlessTarget.hpp"
#include "engine/sdl/Renderer.hpp"
#include "engine/sdl/VirtualPad.hpp"
#include "engine/sdl/Window.hpp"

namespace app {

namespace {
constexpr float kFixedFrame = 1.0f / 60.0f;
// A stall (a dragged window, a debugger) must not come back as one huge step.
constexpr float kLongestFrame = 0.1f;

// Ties a renderer to the world for one run: draws in the world's render
// phase, takes the game's screenshot requests, and lets go of both when
// released (at the end of the run, before the world is torn down).
class RendererHookup {
 public:
  RendererHookup(engine::World& world, engine::sdl::Renderer& r, bool everyFrame) : world_(&world), renderer_(r) {
    engine::ScreenCapture::setBackend(&r);
    hook_ = world.addHook(engine::Phase::Render, [this, everyFrame] {
      if (everyFrame || drawNext_ || renderer_.hasPendingCaptures()) {
        renderer_.renderFrame();
        drawn_ = true;
      }
    });
  }
  ~RendererHookup() { release(); }
  RendererHookup(const RendererHookup&) = delete;
  RendererHookup& operator=(const RendererHookup&) = delete;
  void release() {
    if (!world_) return;
    world_->removeHook(hook_);
    world_ = nullptr;
    engine::ScreenCapture::setBackend(nullptr);
  }
  // Draw the coming frame even when not every frame is drawn.
  void drawNextFrame() { drawNext_ = true; }
  // After a step: captures asked for after the frame was drawn still get a picture.
  void finish() {
    if (renderer_.hasPendingCaptures() && !drawn_) {
      renderer_.renderFrame();
      drawn_ = true;
    }
    renderer_.finishFrame();
    lastDrawn_ = drawn_;
    drawn_ = false;
  }
  // Whether the target shows the last frame stepped.
  bool lastFrameDrawn() const { return lastDrawn_; }

 private:
  engine::World* world_;
  engine::sdl::Renderer& renderer_;
  int hook_ = 0;
  bool drawNext_ = false;
  bool drawn_ = false;
  bool lastDrawn_ = false;
};

// The end of every run, in the one order that is safe: the driver reports
// and lets go of the world (RunDriver::finish), the renderer lets go of it,
// and only then is the world torn down, with nothing outside it still
// holding a hook or a pointer into it.
int endRun(RunDriver* driver, RendererHookup& hookup) {
  const int driven = driver ? driver->finish() : kExitOk;
  hookup.release();
  engine::World::reset();
  return driven;
}

int writeScreenshot(engine::sdl::Renderer& r, const std::string& path) {
  if (path.empty()) return kExitOk;
  if (!r.savePng(path)) return kExitScreenshot;
  engine::Log::info("grendivar: wrote " + path);
  return kExitOk;
}

void startScene(const std::string& name) {
  engine::World::current().scenes().loadScene(name);
}

// One log line whenever another scene is up, so that a script driving the
// window sees where the game is.
class SceneWatch {
 public:
  void check() {
    const std::string& now = engine::World::current().scenes().activeScene().name();
    if (now == last_) return;
    last_ = now;
    engine::Log::info("grendivar: scene " + now);
  }

 private:
  std::string last_;
};
}  // namespace

std::string screenshotPath() {
  std::string stamp = engine::Culture::current().formatDateTime(engine::DateTime::now());
  for (char& c : stamp)
    if (c == '/' || c == ':' || c == ' ' || c == '.') c = '-';
  std::string folder = engine::Application::dataPath() + "/Resources/screenshot";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder + "/" + stamp + ".png";
}

int runHeadless(const Options& o, const std::string& firstScene, RunDriver* driver) {
  engine::Screen::setSize(o.width, o.height);
  auto target = engine::sdl::HeadlessTarget::create(o.width, o.height);
  if (!target) return kExitNoDisplay;
  int status = kExitOk;
  {
    engine::World& world = engine::World::current();
    engine::sdl::Renderer renderer(target->renderer());
    // Headless runs draw only the frames someone looks at, unless told to
    // draw them all.
    RendererHookup hookup(world, renderer, o.draw);
    engine::InputSystem::current().setSimulateTouchWithMouse(o.mouseAsTouch);
    SoundOutput sound(o, false);
    if (!sound.ok()) return kExitSound;
    if (driver) driver->begin(world);
    startScene(firstScene);
    const int frames = o.frames < 0 ? (driver ? -1 : 1) : o.frames;
    int i = 0;
    for (; frames < 0 || i < frames; ++i) {
      if (i == frames - 1 && !o.screenshot.empty()) hookup.drawNextFrame();
      world.step(o.frameTime);
      sound.afterFrame(o.frameTime);
      hookup.finish();
      if (driver && driver->over()) {
        ++i;
        break;
      }
    }
    engine::Log::info("grendivar: ran " + std::to_string(i) + " frames");
    // A run that ended by itself (a replay) did not know its last frame ahead.
    if (!o.screenshot.empty() && !hookup.lastFrameDrawn()) renderer.renderFrame();
    status = writeScreenshot(renderer, o.screenshot);
    // The cue log is read from the world, so the sound ends before the run does.
    if (!sound.finish() && status == kExitOk) status = kExitSound;
    const int driven = endRun(driver, hookup);
    if (status == kExitOk) status = driven;
  }
  return status;
}

int runWindow(const Options& o, const std::string& firstScene, RunDriver* driver) {
  engine::sdl::WindowOptions wo;
  wo.width = o.width;
  wo.height = o.height;
  wo.fullscreen = o.fullscreen;
  wo.vsync = o.vsync;
  std::string error;
  auto window = engine::sdl::Window::open(wo, error);
  if (!window) {
    engine::Log::error("grendivar: " + error);
    return kExitNoDisplay;
  }
  int status = kExitOk;
  {
    engine::sdl::Renderer renderer(window->sdlRenderer());
    RendererHookup hookup(engine::World::current(), renderer, true);
    engine::sdl::EventPump events(window.get());
    engine::InputSystem::current().setSimulateTouchWithMouse(o.mouseAsTouch);
    const bool pads = [&] {
      std::string padError;
      if (events.startPads(padError)) return true;
      engine::Log::warning("grendivar: no game pads: " + padError);
      return false;
    }();
    std::unique_ptr<engine::sdl::VirtualPad> virtualPad;
    if (!o.virtualPad.empty() && pads) {
      std::string padError;
      virtualPad = engine::sdl::VirtualPad::open(o.virtualPad, padError);
      if (!virtualPad) engine::Log::warning("grendivar: no virtual pad: " + padError);
    }
    SceneWatch scenes;
    SoundOutput sound(o, true);
    if (!sound.ok()) return kExitSound;
    if (driver) driver->begin(engine::World::current());
    startScene(firstScene);
    const bool fixed = driver && driver->fixedSteps();
    double owed = 0;  // real time not yet stepped, in fixed-step mode

    engine::sdl::FrameClock clock;
    for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
      if (virtualPad) virtualPad->poll();
      engine::sdl::EventPump::Result r = events.pump();
      if (r.quit) break;
      if (r.toggleFullscreen) window->toggleFullscreen();
      if ((r.resized || r.toggleFullscreen) && window->syncScreen())
        engine::Log::info("Window: now " + std::to_string(engine::Screen::width()) + "x" +
                          std::to_string(engine::Screen::height()) + " pixels");
      if (r.screenshot) engine::ScreenCapture::captureScreenshot(screenshotPath());
      if (r.focusLost) engine::Audio::current().setFocusLost(true);
      if (r.focusGained) engine::Audio::current().setFocusLost(false);

      float dt = static_cast<float>(clock.lap());
      if (fixed) {
        // Whole 1/60 s frames only, and one per pass, each with the input
        // taken just before it: a game that has fallen behind the clock
        // catches up by not sleeping, never by running frames that no input
        // reached (a key pressed then would land frames late). A stall is
        // not made up in full.
        owed = std::min(owed + std::clamp(dt, 0.0f, kLongestFrame), 4.0 * kFixedFrame);
        if (owed >= kFixedFrame || frame == 0) {
          engine::World::current().step(kFixedFrame);
          sound.afterFrame(kFixedFrame);
          owed = std::max(0.0, owed - kFixedFrame);
        }
      } else {
        const float stepped = std::clamp(dt, 0.0f, kLongestFrame);
        engine::World::current().step(stepped);
        sound.afterFrame(stepped);
      }
      hookup.finish();
      scenes.check();
      if (o.frames >= 0 && frame == o.frames - 1) status = writeScreenshot(renderer, o.screenshot);
      window->present();
      // Without vsync (or where the display only claims it, as virtual ones
      // do) do not spin: about 60 frames a second is plenty.
      double spent = clock.sinceLap();
      const bool behind = fixed && owed >= kFixedFrame;
      if (!behind && (!window->vsync() || spent < 0.002) && spent < kFixedFrame)
        engine::sdl::FrameClock::sleep(kFixedFrame - spent);
    }
    // The cue log is read from the world, so the sound ends before the run does.
    if (!sound.finish() && status == kExitOk) status = kExitSound;
    const int driven = endRun(driver, hookup);
    if (status == kExitOk) status = driven;
  }
  return status;
}

}  // namespace app
