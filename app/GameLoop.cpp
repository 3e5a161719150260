#include "app/GameLoop.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/Screenshots.hpp"
#include "app/SoundOutput.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/ScreenCapture.hpp"
#include "engine/sdl/EventPump.hpp"
#include "engine/sdl/FrameClock.hpp"
#include "engine/sdl/HeadlessTarget.hpp"
#include "engine/sdl/MainLoop.hpp"
#include "engine/sdl/PictureDecoder.hpp"
#include "engine/sdl/Renderer.hpp"
#include "engine/sdl/TextureCache.hpp"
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

// The scene a player's start-up goes on to after the first one.
constexpr const char* kTitleScene = "Main";

// Taken while the program's statics are set up, before main: the nearest
// the program itself can see to the moment it was started.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

// Log lines for the window-start benchmark (bench/start): how long after the
// program started its first frame, and its first frame of the title, were
// presented; with the title, how long its frame took from the present before
// it (the hitch a player would see as the splash ends) and how many of the
// pictures drawn so far were decoded ahead.
class StartStamps {
 public:
  void afterPresent(const std::string& scene, const engine::sdl::PictureDecoder& pictures) {
    if (titleShown_) return;  // all said; no scene name compared in the frames after
    const auto now = std::chrono::steady_clock::now();
    if (!firstShown_) {
      firstShown_ = true;
      stamp("first frame", scene, now);
    }
    if (scene == kTitleScene) {
      titleShown_ = true;
      stamp("title", scene, now);
      const engine::sdl::PictureDecoder::Counts c = pictures.counts();
      engine::Log::infof("grendivar: the title's frame took ", milliseconds(now - last_),
                         " ms; pictures decoded ahead ", c.decoded, ", drawn from them ", c.taken,
                         ", decoded when drawn ", c.missed);
    }
    last_ = now;
  }

 private:
  static std::string milliseconds(std::chrono::steady_clock::duration d) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::chrono::duration<double, std::milli>(d).count());
    return text;
  }
  static void stamp(const char* what, const std::string& scene, std::chrono::steady_clock::time_point now) {
    engine::Log::info(std::string("grendivar: ") + what + " presented " + milliseconds(now - kProgramStart) +
                      " ms after start (scene " + scene + ")");
  }
  bool firstShown_ = false;
  bool titleShown_ = false;
  std::chrono::steady_clock::time_point last_ = kProgramStart;
};
}  // namespace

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

namespace {
// Everything a window run needs from one frame to the next. It lives on the
// heap: in a browser the frames come from the page after runWindow's caller
// has stopped.
class WindowRun {
 public:
  WindowRun(const Options& o, std::unique_ptr<engine::sdl::PictureDecoder> pictures,
            std::unique_ptr<engine::sdl::Window> window, RunDriver* driver)
      : options_(o),
        pictures_(std::move(pictures)),
        window_(std::move(window)),
        renderer_(window_->sdlRenderer()),
        hookup_(engine::World::current(), renderer_, true),
        events_(window_.get()),
        sound_(o, true),
        driver_(driver),
        fixed_(driver && driver->fixedSteps()) {
    renderer_.textures().setDecoder(pictures_.get());
  }

  // False when --audio-out was asked for and its file cannot be made.
  bool soundOk() const { return sound_.ok(); }

  void begin(const std::string& firstScene) {
    engine::InputSystem::current().setSimulateTouchWithMouse(options_.mouseAsTouch);
    std::string padError;
    if (!events_.startPads(padError)) {
      engine::Log::warning("grendivar: no game pads: " + padError);
    } else if (!options_.virtualPad.empty()) {
      virtualPad_ = engine::sdl::VirtualPad::open(options_.virtualPad, padError);
      if (!virtualPad_) engine::Log::warning("grendivar: no virtual pad: " + padError);
    }
    if (driver_) driver_->begin(engine::World::current());
    startScene(firstScene);
    clock_ = engine::sdl::FrameClock();
  }

  // One frame of the window: events, steps, drawing. False when the run is over.
  bool frame() {
    if (options_.frames >= 0 && frame_ >= options_.frames) return false;
    if (virtualPad_) virtualPad_->poll();
    engine::sdl::EventPump::Result r = events_.pump();
    if (r.quit) return false;
    if (r.toggleFullscreen) window_->toggleFullscreen();
    if ((r.resized || r.toggleFullscreen) && window_->syncScreen())
      engine::Log::info("Window: now " + std::to_string(engine::Screen::width()) + "x" +
                        std::to_string(engine::Screen::height()) + " pixels");
    if (r.screenshot) takeScreenshot();
    if (r.focusLost) engine::Audio::current().setFocusLost(true);
    if (r.focusGained) engine::Audio::current().setFocusLost(false);

    float dt = static_cast<float>(clock_.lap());
    if (fixed_) {
      // Whole 1/60 s frames only, and one per pass, each with the input
      // taken just before it: a game that has fallen behind the clock
      // catches up by not sleeping, never by running frames that no input
      // reached (a key pressed then would land frames late). A stall is
      // not made up in full.
      owed_ = std::min(owed_ + std::clamp(dt, 0.0f, kLongestFrame), 4.0 * kFixedFrame);
      if (owed_ >= kFixedFrame || frame_ == 0) {
        engine::World::current().step(kFixedFrame);
        sound_.afterFrame(kFixedFrame);
        owed_ = std::max(0.0, owed_ - kFixedFrame);
      }
    } else {
      const float stepped = std::clamp(dt, 0.0f, kLongestFrame);
      engine::World::current().step(stepped);
      sound_.afterFrame(stepped);
    }
    hookup_.finish();
    scenes_.check();
    if (options_.frames >= 0 && frame_ == options_.frames - 1)
      status_ = writeScreenshot(renderer_, options_.screenshot);
    window_->present();
    const std::string& scene = engine::World::current().scenes().activeScene().name();
    stamps_.afterPresent(scene, *pictures_);
    // The title's pictures are decoded while the first scene (the splash) is
    // on screen, so that the title's first frame does not wait for them; not
    // sooner, where the decoding would compete with making the renderer. A
    // run that a driver steers may never see the title.
    if (frame_ == 0 && !driver_ && scene != kTitleScene)
      pictures_->decodeScene(engine::Resources::roots(), kTitleScene);
    // The desktop's icon for the window comes after the first frame, which
    // does not need it.
    if (frame_ == 0)
      if (const std::string icon = engine::Resources::findFile("icons/grendivar.png"); !icon.empty()) window_->setIcon(icon);
    ++frame_;
    return true;
  }

  // Without vsync (or where the display only claims it, as virtual ones
  // do) do not spin: about 60 frames a second is plenty.
  void pace() {
    double spent = clock_.sinceLap();
    const bool behind = fixed_ && owed_ >= kFixedFrame;
    if (!behind && (!window_->vsync() || spent < 0.002) && spent < kFixedFrame)
      engine::sdl::FrameClock::sleep(kFixedFrame - spent);
  }

  // Ends the run and tears the world down; the window and the renderer go
  // after it, with the last owner of the run.
  int finish() {
    // The cue log is read from the world, so the sound ends before the run does.
    if (!sound_.finish() && status_ == kExitOk) status_ = kExitSound;
    const int driven = endRun(driver_, hookup_);
    if (status_ == kExitOk) status_ = driven;
    return status_;
  }

 private:
  Options options_;
  std::unique_ptr<engine::sdl::PictureDecoder> pictures_;  // goes after the renderer that takes from it
  std::unique_ptr<engine::sdl::Window> window_;
  engine::sdl::Renderer renderer_;
  RendererHookup hookup_;
  engine::sdl::EventPump events_;
  SoundOutput sound_;
  std::unique_ptr<engine::sdl::VirtualPad> virtualPad_;
  SceneWatch scenes_;
  StartStamps stamps_;
  RunDriver* driver_;
  bool fixed_;
  engine::sdl::FrameClock clock_;
  double owed_ = 0;  // real time not yet stepped, in fixed-step mode
  int frame_ = 0;
  int status_ = kExitOk;
};
}  // namespace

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
  // WindowRun::frame asks it for the title's pictures once the first frame
  // is up. (Decoding the first scene's while the renderer is made gained
  // nothing measurable: a few milliseconds of pictures against a thread
  // more while the GL driver loads; docs/PERFORMANCE.md.)
  auto pictures = std::make_unique<engine::sdl::PictureDecoder>();
  auto run = std::make_shared<WindowRun>(o, std::move(pictures), std::move(window), driver);
  if (!run->soundOk()) return kExitSound;
  run->begin(firstScene);
  engine::sdl::MainLoop loop;
  loop.frame = [run] { return run->frame(); };
  loop.pace = [run] { run->pace(); };
  // The world goes before the window and the renderer it draws with.
  loop.finish = [run] { return run->finish(); };
  return engine::sdl::runMainLoop(std::move(loop));
}

}  // namespace app
