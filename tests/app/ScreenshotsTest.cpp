#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Screenshots.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/ScreenCapture.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/ui/toast/Toast.hpp"
#include "game/vantrel/ui/toast/ToastUI.hpp"
#include "tests/engine/platform/PlatformTest.hpp"
#include "tests/support/GameTest.hpp"

namespace {

using engine::DateTime;
using testing_support::ScopedEnv;
using testing_support::writeFile;

// Keeps what the game asked for, and answers when the test says.
class HeldCapture : public engine::ScreenCaptureBackend {
 public:
  void captureScreen(const std::string& path, engine::CaptureDone done) override {
    paths.push_back(path);
    dones.push_back(std::move(done));
  }
  bool captureCamera(const engine::Camera&, engine::Rect, const std::string&) override { return false; }
  std::vector<std::string> paths;
  std::vector<engine::CaptureDone> dones;
};

// The pictures folder and the home folder in the test's own folder.
class ScreenshotsTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    home = dataDir().string() + "/home";
    std::filesystem::create_directories(home);
    homeEnv = std::make_unique<ScopedEnv>("HOME", home.c_str());
    picturesEnv = std::make_unique<ScopedEnv>("XDG_PICTURES_DIR", (home + "/Pictures").c_str());
  }
  void TearDown() override {
    engine::ScreenCapture::setBackend(nullptr);
    picturesEnv.reset();
    homeEnv.reset();
    GameTest::TearDown();
  }
  std::string dataFolder() const { return engine::Application::persistentDataPath(); }
  // The texts of the toasts on screen, oldest first.
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    for (ToastUI* t : Toast::instance->gameObject().getComponentsInChildren<ToastUI>(false))
      out.push_back(t->text->text);
    return out;
  }
  void showToasts() {
    const engine::Template* host = engine::Template::load("vantrel/ToastHost");
    ASSERT_NE(host, nullptr);
    host->instantiate();
    world().step(0.02f);
    ASSERT_TRUE(Toast::instance);
  }
  std::string home;
  std::unique_ptr<ScopedEnv> homeEnv, picturesEnv;
};

TEST(ScreenshotNames, DatedNamesSortAsTheirTimesDo) {
  const std::vector<DateTime> times = {
      {2026, 1, 9, 9, 5, 7}, {2026, 1, 9, 10, 0, 0}, {2026, 1, 10, 0, 0, 0}, {2026, 2, 1, 0, 0, 0},
      {2026, 12, 31, 23, 59, 59}, {2027, 1, 1, 0, 0, 0}};
  std::vector<std::string> names;
  for (const DateTime& t : times) names.push_back(app::datedScreenshotName(t));
  EXPECT_EQ(names[0], "grendivar-2026-01-09_09-05-07.png");
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  for (const std::string& n : names) EXPECT_EQ(n.find_first_of(":/ "), std::string::npos) << n;
}

TEST_F(ScreenshotsTest, ASecondShotWithinTheSameSecondGetsTheNextFreeName) {
  const std::string folder = home + "/shots";
  const DateTime t{2026, 12, 25, 15, 4, 5};
  EXPECT_EQ(app::freeScreenshotPath(folder, t), folder + "/grendivar-2026-12-25_15-04-05.png");
  writeFile(folder + "/grendivar-2026-12-25_15-04-05.png", "x");
  EXPECT_EQ(app::freeScreenshotPath(folder, t), folder + "/grendivar-2026-12-25_15-04-05_2.png");
  writeFile(folder + "/grendivar-2026-12-25_15-04-05_2.png", "x");
  EXPECT_EQ(app::freeScreenshotPath(folder, t), folder + "/grendivar-2026-12-25_15-04-05_3.png");
}

TEST_F(ScreenshotsTest, ThePicturesFolderFirstThenTheDataFolderThenAReason) {
  std::string error;
  EXPECT_EQ(app::screenshotFolder(error), home + "/Pictures/Grendivar");
  EXPECT_TRUE(std::filesystem::is_directory(home + "/Pictures/Grendivar")) << "made when missing";

  // A pictures "folder" that is a file cannot hold one.
  ScopedEnv blocked("XDG_PICTURES_DIR", (home + "/not-a-folder").c_str());
  writeFile(home + "/not-a-folder", "x");
  EXPECT_EQ(app::screenshotFolder(error), dataFolder() + "/screenshots");
  {
    ScopedEnv none("XDG_PICTURES_DIR", "");
    ScopedEnv noConfig("XDG_CONFIG_HOME", (home + "/empty-config").c_str());
    EXPECT_EQ(app::screenshotFolder(error), dataFolder() + "/screenshots") << "no pictures folder at all";
  }

  // Nowhere at all: both reasons are given.
  writeFile(home + "/data-file", "x");
  engine::Application::setPersistentDataPath(home + "/data-file/inside");
  error.clear();
  EXPECT_EQ(app::screenshotFolder(error), "");
  EXPECT_NE(error.find("not-a-folder/Grendivar"), std::string::npos) << error;
  EXPECT_NE(error.find("data-file/inside/screenshots"), std::string::npos) << error;
}

TEST_F(ScreenshotsTest, TheScreenshotOptionsFileGoesWhereItsFolderSays) {
  const std::string folder = home + "/Pictures/Grendivar";
  struct Case {
    const char* given;
    bool dated;
    std::string expected;  // "" : a dated name in the folder
  } cases[] = {
      {"/tmp/x/a.png", false, "/tmp/x/a.png"},
      {"shots/a.png", false, "shots/a.png"},
      {"./a.png", false, "./a.png"},
      {"a.png", false, folder + "/a.png"},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    app::Options o;
    o.screenshot = c.given;
    o.screenshotDated = c.dated;
    std::string error;
    std::string target = app::screenshotTarget(o, error);
    if (c.expected.empty()) {
      EXPECT_EQ(target.rfind(folder + "/grendivar-", 0), 0u) << target;
      EXPECT_EQ(target.substr(target.size() - 4), ".png");
    } else {
      EXPECT_EQ(target, c.expected) << c.given;
    }
    EXPECT_EQ(error, "") << c.given;
  }
}

TEST_F(ScreenshotsTest, PathsInTheHomeFolderAreShownWithATilde) {
  EXPECT_EQ(app::shortPath(home + "/Pictures/Grendivar/a.png"), "~/Pictures/Grendivar/a.png");
  EXPECT_EQ(app::shortPath(home), "~");
  EXPECT_EQ(app::shortPath(home + "work/a.png"), home + "work/a.png") << "only the home folder itself";
  EXPECT_EQ(app::shortPath("/srv/a.png"), "/srv/a.png");
}

TEST_F(ScreenshotsTest, TheKeyShotSaysOnScreenWhereItWentOrWhyNot) {
  showToasts();
  HeldCapture capture;
  engine::ScreenCapture::setBackend(&capture);

  app::takeScreenshot();
  app::takeScreenshot();
  ASSERT_EQ(capture.paths.size(), 2u);
  EXPECT_EQ(capture.paths[0].rfind(home + "/Pictures/Grendivar/grendivar-", 0), 0u) << capture.paths[0];
  EXPECT_TRUE(toasts().empty()) << "nothing is said before the picture is written";
  capture.dones[0](true, "");
  capture.dones[1](false, "No space left on device");
  EXPECT_EQ(toasts(), (std::vector<std::string>{"Screenshot saved in ~/Pictures/Grendivar",
                                                "Screenshot failed: No space left on device"}));

  // No folder to write into: said at once, and nothing is captured.
  writeFile(home + "/not-a-folder", "x");
  ScopedEnv blocked("XDG_PICTURES_DIR", (home + "/not-a-folder").c_str());
  writeFile(home + "/data-file", "x");
  engine::Application::setPersistentDataPath(home + "/data-file/inside");
  app::takeScreenshot();
  EXPECT_EQ(capture.paths.size(), 2u);
  ASSERT_EQ(toasts().size(), 3u);
  EXPECT_EQ(toasts()[2], "Screenshot failed: no writable folder");
  EXPECT_TRUE(log().contains("not-a-folder/Grendivar")) << "the log says what was tried";
}

}  // namespace
