/*
 * Forwards capture requests to the backend registered for the current world, which is held as a
 * plain pointer, so whoever sets it must keep it alive or clear it with null first.
 */
#include "engine/platform/ScreenCapture.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {
struct CaptureBackend : WorldService {
  explicit CaptureBackend(World&) {}
  ScreenCaptureBackend* backend = nullptr;
};
ScreenCaptureBackend*& current() { return World::current().service<CaptureBackend>().backend; }
}  // namespace

void ScreenCapture::captureScreenshot(const std::string& path, CaptureDone done) {
  if (!current()) {
    Log::error("ScreenCapture: no renderer to capture '" + path + "'");
    // The callback is optional, and here it runs before captureScreenshot returns, so callers must
    // not count on a later call.
    if (done) done(false, "nothing draws the screen");
    return;
  }
  current()->captureScreen(path, std::move(done));
}

bool ScreenCapture::captureCamera(const Camera& camera, Rect rect, const std::string& path) {
  if (!current()) {
    Log::error("ScreenCapture: no renderer to capture '" + path + "'");
    return false;
  }
  return current()->captureCamera(camera, rect, path);
}

void ScreenCapture::setBackend(ScreenCaptureBackend* backend) { current() = backend; }
ScreenCaptureBackend* ScreenCapture::backend() { return current(); }

}  // namespace engine
