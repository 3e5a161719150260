// Screenshots as PNG files. The renderer (engine/sdl) does the work; without
// one (a pure logic test) every request fails with a log line.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.hpp"

namespace engine {

class Camera;

// Told once whether a queued capture was written: `error` says why not.
using CaptureDone = std::function<void(bool written, const std::string& error)>;

class ScreenCaptureBackend {
 public:
  virtual ~ScreenCaptureBackend() = default;
  // Queue a capture of the whole screen, UI included, written after the
  // current frame has been drawn; `done` (if any) hears how it went.
  virtual void captureScreen(const std::string& path, CaptureDone done) = 0;
  // Draw only what `camera` sees (no canvases) into a width x height image,
  // read `rect` of it and write it; false when anything fails.
  virtual bool captureCamera(const Camera& camera, Rect rect, const std::string& path) = 0;
};

class ScreenCapture {
 public:
  // Without a renderer `done` hears the failure at once.
  static void captureScreenshot(const std::string& path, CaptureDone done = {});
  static bool captureCamera(const Camera& camera, Rect rect, const std::string& path);

  // The current world's backend: not owned; null removes it.
  static void setBackend(ScreenCaptureBackend* backend);
  static ScreenCaptureBackend* backend();
};

}  // namespace engine
