// Screenshots as PNG files. The renderer (engine/sdl) does the work; without
// one (a pure logic test) every request fails with a log line.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.hpp"

namespace engine {

class Camera;

class ScreenCaptureBackend {
 public:
  virtual ~ScreenCaptureBackend() = default;
  // Queue a capture of the whole screen, UI included, written after the
  // current frame has been drawn.
  virtual void captureScreen(const std::string& path) = 0;
  // Draw only what `camera` sees (no canvases) into a width x height image,
  // read `rect` of it and write it; false when anything fails.
  virtual bool captureCamera(const Camera& camera, Rect rect, const std::string& path) = 0;
};

class ScreenCapture {
 public:
  static void captureScreenshot(const std::string& path);
  static bool captureCamera(const Camera& camera, Rect rect, const std::string& path);

  // The current world's backend: not owned; null removes it.
  static void setBackend(ScreenCaptureBackend* backend);
  static ScreenCaptureBackend* backend();
};

}  // namespace engine
