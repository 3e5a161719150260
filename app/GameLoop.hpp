// The two ways the game runs: in a window with the real clock, or headless
// with fixed 1/60 s frames drawn into an off-screen picture (deterministic,
// for tests, screenshots and replays). Both draw with the same renderer.
#pragma once

#include <string>

#include "app/Options.hpp"

namespace engine {
class World;
}

namespace app {

// Exit statuses of the binary.
enum ExitStatus { kExitOk = 0, kExitContent = 1, kExitUsage = 2, kExitNoDisplay = 3, kExitScreenshot = 4, kExitNotCompleted = 5,
                  kExitSound = 6 };

// A run that follows the game and may end it (a level started directly, a
// recording, a replay). The loop calls begin once the world is ready and
// before the first scene loads, asks over() after every frame, and returns
// finish()'s status (unless the loop itself failed).
//
// The loop owns the order of the ending: it calls finish() exactly once,
// while the world is still alive, and tears the world down only after that.
// finish() is where a driver lets go of the world: once it returns, the
// driver keeps no hook in the world and no pointer to it, so the driver may
// outlive the world it ran in.
class RunDriver {
 public:
  virtual ~RunDriver() = default;
  virtual void begin(engine::World& world) = 0;
  virtual bool over() const = 0;
  // The window steps whole 1/60 s frames, paced by the clock, instead of the
  // clock's own frame times (recordings must be replayable frame by frame).
  virtual bool fixedSteps() const = 0;
  virtual int finish() = 0;
};

// Headless with a driver: runs until the driver is over, or for --frames
// frames when given. Every frame is `options.frameTime` long (1/60 s unless
// a developer asks for another).
int runHeadless(const Options& options, const std::string& firstScene, RunDriver* driver = nullptr);
int runWindow(const Options& options, const std::string& firstScene, RunDriver* driver = nullptr);

// "<app data>/Resources/screenshot/<local time>.png" for a screenshot key press.
std::string screenshotPath();

}  // namespace app
