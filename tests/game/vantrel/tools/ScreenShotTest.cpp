/*
 * These tests run the ScreenShot component against a recording backend, so no image is written and
 * the file name, rectangle and camera of each request can be compared. SetUp lays out a temporary
 * data folder, fixes the culture and the clock, installs the recorder and puts a camera and the
 * component on one object. The rectangle shot reaches the backend inside the call, while the
 * full-screen shot needs one more frame. Log text is checked as well, because failures show up
 * there.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "engine/core/Screen.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/platform/ScreenCapture.hpp"
#include "game/vantrel/tools/ScreenShot.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Rect;

// Records what the renderer would have been asked to write.
class RecordingCapture : public engine::ScreenCaptureBackend {
 public:
  void captureScreen(const std::string& path) override { screens.push_back(path); }
  // The request is recorded before the result is returned, so a failed write still leaves an
  // entry. The three lists grow together, and index 0 in each describes the same request.
  bool captureCamera(const engine::Camera& camera, Rect rect, const std::string& path) override {
    cameras.push_back(&camera);
    rects.push_back(rect);
    files.push_back(path);
    return succeed;
  }
  std::vector<std::string> screens, files;
  std::vector<const engine::Camera*> cameras;
  std::vector<Rect> rects;
  bool succeed = true;
};

class ScreenShotTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The test name keeps the tests' folders apart. A parameterized name holds a slash, as in
    // "FullScreenShotsCarryTheStoreSizeTag/0", which makes one more folder level.
    data = fs::temp_directory_path() / ("grendivar-kit-shots-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left, so a test starts with an empty screenshot
    // folder.
    fs::remove_all(data);
    fs::create_directories(data / "Resources" / "screenshot");
    engine::Application::setDataPath(data.string());
    engine::ScreenCapture::setBackend(&capture);
    engine::Culture::setCurrent("en_US");
    // Hour 15 is chosen to be past noon: the names and the log must turn it into 3 PM.
    engine::DateTime::setNow(engine::DateTime{2023, 9, 26, 15, 4, 5});
    auto* go = object("Shooter");
    cam = go->addComponent<engine::Camera>();
    shot = go->addComponent<ScreenShot>();
  }
  void TearDown() override {
    KitTest::TearDown();
    fs::remove_all(data);
  }
  // Ends in a slash so that a bare file name can be appended to it.
  std::string shots() const { return (data / "Resources" / "screenshot").string() + "/"; }
  fs::path data;
  RecordingCapture capture;
  engine::Camera* cam = nullptr;
  ScreenShot* shot = nullptr;
};

TEST_F(ScreenShotTest, ARectangleCaptureIsNamedBySizeAndTimeSinceStart) {
  shot->camera = cam;
  // 12.5 has an exact binary form, so it prints without stray digits in the file name.
  world().time().unscaledTime = 12.5;
  shot->ScreenShotRect();
  ASSERT_EQ(capture.files.size(), 1u);
  EXPECT_EQ(capture.files[0], shots() + "Screenshot-100x100-12.5.png");
  EXPECT_EQ(capture.cameras[0], cam);
  EXPECT_EQ(capture.rects[0], (Rect{0, 0, 100, 100}));
  EXPECT_TRUE(log().contains("ScreenShotRect()"));
  EXPECT_TRUE(log().contains("Path:" + shots() + "Screenshot-100x100-12.5.png"));
  EXPECT_TRUE(log().contains("ScreenShot [Screenshot-100x100-12.5] Complete!"));
}

TEST_F(ScreenShotTest, WithoutACameraNothingIsCaptured) {
  shot->ScreenShotRect();
  EXPECT_TRUE(log().contains("ScreenShotRect()"));
  EXPECT_TRUE(capture.files.empty());
}

// The missing folder stops the shot before the backend is asked; the failed write happens after.
// That is why the count of one further down belongs to the second call alone.
TEST_F(ScreenShotTest, AMissingFolderOrAFailedWriteIsLoggedAndNotReportedAsDone) {
  shot->camera = cam;
  fs::remove_all(data / "Resources");
  shot->ScreenShotRect();
  EXPECT_TRUE(capture.files.empty());
  EXPECT_TRUE(log().contains("does not exist"));
  EXPECT_FALSE(log().contains("Complete!"));

  fs::create_directories(data / "Resources" / "screenshot");
  capture.succeed = false;  // a read-only data folder on a packaged phone build
  shot->ScreenShotRect();
  EXPECT_EQ(capture.files.size(), 1u);
  EXPECT_TRUE(log().contains("could not write"));
  EXPECT_FALSE(log().contains("Path:"));
  EXPECT_FALSE(log().contains("Complete!"));
}

struct TagCase {
  int width, height;
  const char* file;
};
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class FullScreenTags : public ScreenShotTest, public ::testing::WithParamInterface<TagCase> {};

// The name is built from the tag, the time and the size in pixels, joined by dashes. The time is
// logged during the call, but the backend is asked only in the next step.
TEST_P(FullScreenTags, FullScreenShotsCarryTheStoreSizeTag) {
  engine::Screen::setSize(GetParam().width, GetParam().height);
  shot->ScreenShotFullScreen();
  EXPECT_TRUE(log().contains("currentTime:9/26/2023 3:04:05 PM currentTimeStr:9-26-2023-3-04-05-PM"));
  EXPECT_TRUE(capture.screens.empty());  // one frame later
  step();
  ASSERT_EQ(capture.screens.size(), 1u);
  EXPECT_EQ(capture.screens[0], shots() + GetParam().file);
}

// The first three sizes have a tag in front. 1600x800 has none, and its name must then begin with
// the date and not with a dash.
INSTANTIATE_TEST_SUITE_P(Displays, FullScreenTags,
                         ::testing::Values(TagCase{1284, 2778, "6x5-9-26-2023-3-04-05-PM-1284x2778.png"},
                                           TagCase{1242, 2688, "5x5-9-26-2023-3-04-05-PM-1242x2688.png"},
                                           TagCase{2048, 2732, "12x9-9-26-2023-3-04-05-PM-2048x2732.png"},
                                           TagCase{1600, 800, "9-26-2023-3-04-05-PM-1600x800.png"}));

}  // namespace
