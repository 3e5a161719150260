/*
 * Takes PNG screenshots by two routes that share the target folder and the check on it. The
 * rectangle route draws one camera straight away, is told whether the image was written, and logs
 * the outcome. The full-screen route goes through a coroutine and passes a finished path to the
 * renderer without waiting for a result. Both check the folder before they ask for a capture.
 */
#include "game/vantrel/tools/ScreenShot.hpp"

#include <filesystem>
#include <system_error>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Text.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/platform/ScreenCapture.hpp"

GRENDIVAR_DEFINE_COMPONENT(ScreenShot, engine::Behaviour)

void ScreenShot::declare(engine::TypeBuilder<ScreenShot>& t) {
  GRENDIVAR_FIELDS(t, camera, rect, fileName);
  t.method("ScreenShotRect", &ScreenShot::ScreenShotRect)
   .method("ScreenShotFullScreen", &ScreenShot::ScreenShotFullScreen);
}

namespace {

// A packaged phone build has a read-only data folder: say so instead of
// failing somewhere inside the PNG writer.
bool folderUsable(const std::string& dir) {
  std::error_code ec;
  // The error_code overload reports trouble through ec instead of throwing, so a path that cannot
  // be examined ends up here as a missing folder.
  if (!std::filesystem::is_directory(dir, ec)) {
    engine::Log::error("ScreenShot: the folder '" + dir + "' does not exist; create it to take screenshots");
    return false;
  }
  auto perms = std::filesystem::status(dir, ec).permissions();
  // ec comes into the test because a failed status() gives unknown permissions, which have the
  // write bit set and would pass as writable. Only the owner's bit is looked at.
  if (ec || (perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
    engine::Log::error("ScreenShot: the folder '" + dir + "' is not writable");
    return false;
  }
  return true;
}

}  // namespace

std::string ScreenShot::folder() { return engine::Application::dataPath() + "/Resources/screenshot/"; }

std::string ScreenShot::timeStampText() {
  std::string text = engine::Culture::current().formatDateTime(engine::DateTime::now());
  // A slash left in the text would be read as a folder separator, and Windows does not allow a
  // colon in a file name.
  for (const char* c : {"/", ":", " "}) text = engine::replaceAll(text, c, "-");
  return text;
}

void ScreenShot::ScreenShotRect() {
  engine::Log::info("ScreenShotRect()");
  engine::Camera* cam = camera.get();
  if (!cam) return;
  std::string name =
      engine::str(fileName, "-", rect.width, "x", rect.height, "-", engine::Time::realtimeSinceStartup());
  CaptureByRectWithoutUI(*cam, rect, name);
}

void ScreenShot::CaptureByRectWithoutUI(engine::Camera& cam, engine::Rect rect, const std::string& fileName) {
  const int w = static_cast<int>(rect.width);
  const int h = static_cast<int>(rect.height);
  // The casts drop fractions, so a width of 0.8 becomes 0 and is refused here.
  if (w <= 0 || h <= 0) {
    engine::Log::error(engine::str("ScreenShot: nothing to capture in a ", w, " x ", h, " rectangle"));
    return;
  }
  const std::string dir = folder();
  if (!folderUsable(dir)) return;
  const std::string path = dir + fileName + ".png";
  // The renderer draws the camera alone into a w x h image and reads the
  // rectangle from it.
  if (!engine::ScreenCapture::captureCamera(cam, rect, path)) {
    engine::Log::error("ScreenShot: could not write '" + path + "'");
    return;
  }
  engine::Log::info("Path:" + path);
  engine::Log::info("ScreenShot [" + fileName + "] Complete!");
}

void ScreenShot::ScreenShotFullScreen() {
  std::string when = engine::Culture::current().formatDateTime(engine::DateTime::now());
  engine::Log::info(engine::format("currentTime:{0} currentTimeStr:{1}", {when, timeStampText()}));
  StartCoroutine(_ScreenShotFullScreen());
}

engine::Routine ScreenShot::_ScreenShotFullScreen() {
  // The screen size is read after this wait, so it belongs to the frame being captured, not to the
  // one of the request.
  co_await engine::NextFrame{};
  _ScreenShotFullScreenWithUI(engine::Screen::width(), engine::Screen::height());
}

void ScreenShot::_ScreenShotFullScreenWithUI(int w, int h) {
  std::string name = timeStampText();
  // The tag depends on the screen's own width, not on w; the two agree when the coroutine calls. A
  // 1242 x 2208 screen gives "5x5-<stamp>-1242x2208.png".
  switch (engine::Screen::width()) {
    case 1284: name = "6x5-" + name; break;
    case 1242: name = "5x5-" + name; break;
    case 2048: name = "12x9-" + name; break;
    default: break;
  }
  const std::string dir = folder();
  if (!folderUsable(dir)) return;
  // Written by the renderer once this frame has been drawn, UI included.
  engine::ScreenCapture::captureScreenshot(engine::str(dir, name, "-", w, "x", h, ".png"));
}
