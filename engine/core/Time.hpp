// The clock as components read it. "Real" time is the loop's unscaled clock:
// the window feeds it real frame times, tests and replays fixed ones, so
// real-time waits are deterministic under a scripted loop.
#pragma once

#include "engine/core/World.hpp"

namespace engine {

class Time {
 public:
  // Scaled frame time; fixedDeltaTime while inside a fixed step.
  static float deltaTime() { return World::current().time().deltaTime; }
  static float unscaledDeltaTime() { return World::current().time().unscaledDeltaTime; }
  static float time() { return static_cast<float>(World::current().time().time); }
  static float unscaledTime() { return static_cast<float>(World::current().time().unscaledTime); }
  static float realtimeSinceStartup() { return static_cast<float>(World::current().time().unscaledTime); }
  static float timeScale() { return World::current().time().timeScale; }
  static void setTimeScale(float s) { World::current().time().timeScale = s < 0 ? 0 : s; }
  static float fixedDeltaTime() { return World::current().time().fixedDeltaTime; }
  static int frameCount() { return World::current().time().frameCount; }
};

}  // namespace engine
