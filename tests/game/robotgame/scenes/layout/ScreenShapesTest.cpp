// Every screen of the game laid out on every screen shape the game meets:
// 2:1, 19.5:9, 16:9, 4:3, square, a 3:1 strip, and phones with notches. On
// each, the widgets a player reads or presses lie inside the safe area and
// none covers another. With GRENDIVAR_SHOTS_DIR set each screen is also
// drawn there, "<shape>-<screen>.png", to be looked at.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/RectTransform.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/sdl/HeadlessTarget.hpp"
#include "engine/sdl/Renderer.hpp"
#include "game/robotgame/scenes/stage/PlatformGameLevelManager.hpp"
#include "game/robotgame/src/marvokPlatform/PlayerRobot.hpp"
#include "game/robotgame/src/robotGameUI/uiPauseScreen.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/ui/settingBirthday/DataBirthday.hpp"
#include "game/vantrel/ui/settingBirthday/UISetting.hpp"
#include "tests/support/GameTest.hpp"

namespace {

using engine::GameObject;
using engine::Rect;

// One parameter of the suite. `name` serves both the test's name and the file name of its
// pictures.
struct Shape {
  const char* name;
  int width, height;
  engine::SafeAreaInsets insets;
};

// Insets narrow the area the widgets may use: "2x1-side-insets" leaves 1280 - 200 = 1080 pixels of
// width.
const Shape kShapes[] = {
    {"2x1", 1280, 640, {}},
    {"19.5x9", 1560, 720, {}},
    {"16x9", 1280, 720, {}},
    {"4x3", 1024, 768, {}},
    {"1x1", 800, 800, {}},
    {"3x1", 1500, 500, {}},
    {"2x1-side-insets", 1280, 640, {100, 100, 0, 0}},
    {"19.5x9-notch", 1560, 720, {90, 40, 0, 30}},
};

// A test brings a screen up with title() or scene(), opens panels by calling the component
// methods, steps until they have settled, and passes the paths of the widgets to expectLaidOut.
class ScreenShapesTest : public testing_support::GameTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    const Shape& s = GetParam();
    // Size and insets are set before a scene is loaded, so the screens are laid out for this shape
    // from their first frame.
    engine::Screen::setSize(s.width, s.height);
    engine::Screen::setSimulatedInsets(s.insets);
    // A fixed clock and culture keep texts and stored dates the same on every run and machine.
    engine::DateTime::setNow(engine::DateTime{2026, 6, 15, 10, 30, 0});
    engine::Culture::setCurrent("en_US");
    target_ = engine::sdl::HeadlessTarget::create(s.width, s.height);
    // A failed assert returns from SetUp here, so the renderer is never built on a missing target.
    ASSERT_TRUE(target_);
    renderer_ = std::make_unique<engine::sdl::Renderer>(target_->renderer());
  }
  void TearDown() override {
    // The renderer draws through the target's own renderer, so it has to go first.
    renderer_.reset();
    target_.reset();
    GameTest::TearDown();
  }

  // The title up, past its loading cover; with or without a birthday asked for.
  void title(bool birthdayKnown) {
    // These must be stored before Boot loads. The entry date is yesterday by the fixed clock, 14
    // June 2026, written in the short format of the current culture.
    if (birthdayKnown) {
      engine::PlayerPrefs::setString(DataBirthday::keyEntryDate,
                                     engine::Culture::current().formatShortDate(engine::DateTime::now().addDays(-1)));
      engine::PlayerPrefs::setInt(DataBirthday::keyMonth, 9);
      engine::PlayerPrefs::setInt(DataBirthday::keyDay, 26);
      engine::PlayerPrefs::setInt(DataBirthday::keyYear, 2001);
    }
    world().scenes().loadScene("Boot");
    // At most 900 frames. GameManager::instance can still be null in the first of them, and Main
    // may be active while its change is still running, so both are checked.
    for (int i = 0; i < 900; ++i) {
      GameManager* gm = GameManager::instance.get();
      if (world().scenes().activeScene().name() == "Main" && gm && !gm->isChangingScene) break;
      step();
    }
    // A failed assert in a helper leaves only the helper; the calling test goes on and reports its
    // own failures after this one.
    ASSERT_EQ(world().scenes().activeScene().name(), "Main");
    step(90);
  }
  void scene(const std::string& name, int frames) {
    // A record the test has already prepared is kept, which is how the level pages get their stars
    // and scores.
    if (!GameData::data) {
      GameData::data = std::make_unique<GameDataRobotGame>();
      GameData::data->UpdateNewProperty(GameData::levelMax);
    }
    world().scenes().loadScene(name);
    step(frames);
  }

  // The first part of the path names a root object and the rest goes to findChild:
  // "HUD/TopLeft/LevelPill" looks for "TopLeft/LevelPill" under HUD. If several roots share the
  // name, the search goes on to the next when the child isn't found.
  GameObject* find(const std::string& path) {
    const size_t slash = path.find('/');
    for (const auto& root : world().scenes().activeScene().rootObjects()) {
      if (root->name() != path.substr(0, slash)) continue;
      if (slash == std::string::npos) return root.get();
      if (GameObject* go = root->findChild(path.substr(slash + 1))) return go;
    }
    return nullptr;
  }
  // The bounds of the object's rectangle on the screen, in pixels.
  static Rect onScreen(GameObject& go) {
    engine::RectTransform* rt = go.rectTransform();
    const Rect r = rt->rect();
    // Starts inside out, so the first corner sets all four bounds.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // All four corners are transformed, since under a rotation two opposite ones don't give the
    // bounds: a 100 x 40 rectangle turned by 90 degrees covers 40 x 100.
    for (engine::Vector2 c : {r.min(), r.max(), engine::Vector2{r.x, r.yMax()}, engine::Vector2{r.xMax(), r.y}}) {
      const engine::Vector3 p = rt->transformPoint({c.x, c.y, 0});
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // Every widget named lies in the safe area, and no two of them overlap. A
  // name starting with "^" may run off the top (a claw hangs from the ceiling).
  void expectLaidOut(const std::string& screen, const std::vector<std::string>& widgets) {
    SCOPED_TRACE(std::string(GetParam().name) + " " + screen);
    // Drawn before the checks, so a screen that fails them still gets its picture.
    draw(screen);
    const Rect safe = engine::Screen::safeArea();
    // In pixels; lets rounding and touching edges pass.
    constexpr float kSlack = 1.5f;
    std::vector<std::pair<std::string, Rect>> seen;
    for (std::string path : widgets) {
      const bool hangs = !path.empty() && path[0] == '^';
      if (hangs) path = path.substr(1);
      GameObject* go = find(path);
      ASSERT_NE(go, nullptr) << path;
      // An inactive widget still has a rectangle and could pass the checks below without the
      // player ever seeing it.
      ASSERT_TRUE(go->activeInHierarchy()) << path;
      const Rect r = onScreen(*go);
      EXPECT_GE(r.xMin(), safe.xMin() - kSlack) << path << " pokes out at the left";
      EXPECT_LE(r.xMax(), safe.xMax() + kSlack) << path << " pokes out at the right";
      EXPECT_GE(r.yMin(), safe.yMin() - kSlack) << path << " pokes out at the bottom";
      if (!hangs) EXPECT_LE(r.yMax(), safe.yMax() + kSlack) << path << " pokes out at the top";
      for (const auto& [other, o] : seen) {
        // Width and height of the shared area, negative where there is a gap. Spans 0..100 and
        // 98..200 share 2 pixels, more than the slack, but count as covering only if the heights
        // overlap as well. Comparing with the widgets seen so far tests each pair once. A parent
        // and its child in one list would fail here, so panels are checked in a call of their own.
        const float w = std::min(r.xMax(), o.xMax()) - std::max(r.xMin(), o.xMin());
        const float h = std::min(r.yMax(), o.yMax()) - std::max(r.yMin(), o.yMin());
        EXPECT_FALSE(w > kSlack && h > kSlack) << path << " covers " << other;
      }
      seen.emplace_back(path, r);
    }
  }
  void draw(const std::string& screen) {
    // Without the variable nothing is rendered; the layout checks read the transforms and don't
    // depend on a drawn frame.
    const char* dir = std::getenv("GRENDIVAR_SHOTS_DIR");
    if (!dir) return;
    renderer_->renderFrame();
    renderer_->savePng(std::string(dir) + "/" + GetParam().name + "-" + screen + ".png");
  }

 private:
  std::unique_ptr<engine::sdl::HeadlessTarget> target_;
  std::unique_ptr<engine::sdl::Renderer> renderer_;
};

TEST_P(ScreenShapesTest, TheTitleAndItsSettings) {
  title(true);
  expectLaidOut("title", {"TitleCanvas/TitlePlate", "TitleCanvas/PlayButton", "TitleCanvas/SettingButton",
                          "TitleCanvas/Hero"});
  find("SettingsCanvas")->getComponent<UISetting>()->ButtonShowSetting();
  step(30);
  const std::string page = "SettingsCanvas/uiSetting/Panel/";
  std::vector<std::string> widgets{"SettingsCanvas/uiSetting/Panel"};
  expectLaidOut("settings", {page + "Close", page + "ButtonEN", page + "ButtonCN", page + "ButtonCNTW",
                             page + "ButtonShowUIBirthday", page + "ButtonUIPrivacy", page + "ButtonUserConsentPolicy",
                             page + "ButtonRemoveDatas"});
  // Apart from its buttons, which lie inside it and would count as covering it.
  expectLaidOut("settings-panel", widgets);
}

TEST_P(ScreenShapesTest, TheBirthdayAskedAtTheFirstStart) {
  // With no birthday stored, the title comes up with the question open.
  title(false);
  const std::string panel = "SettingsCanvas/BirthdayPanel/Panel";
  expectLaidOut("birthday", {panel});
  expectLaidOut("birthday-fields", {panel + "/uiBirthday/FieldMMDDYY", panel + "/uiBirthday/ButtonBirthdayOK"});
}

TEST_P(ScreenShapesTest, TheLevelPages) {
  GameData::data = std::make_unique<GameDataRobotGame>();
  GameData::data->UpdateNewProperty(GameData::levelMax);
  // Set before scene(), which would otherwise make an empty record. Index 0 of the lists is the
  // board, 1 and up are the levels.
  GameData::data->levelUnlock = 3;
  GameData::data->listScoreLevel[0] = 9451;
  GameData::data->listStartLevel[1] = 3;
  GameData::data->listStartLevel[2] = 1;
  scene("SelectLevel", 40);
  std::vector<std::string> widgets{"Canvas/BackButton", "Canvas/TotalScore", "Canvas/ButtonR", "Canvas/Assemble",
                                   "Canvas/AssembleLabel"};
  for (int i = 1; i <= 4; ++i) {
    widgets.push_back("Canvas/Strip/Level" + std::to_string(i) + "/Button");
    // Stars are asked for on levels 1 to 3 only, matching levelUnlock above; a widget that isn't
    // active would fail the check.
    if (i <= 3) widgets.push_back("Canvas/Strip/Level" + std::to_string(i) + "/Stars");
  }
  expectLaidOut("pages", widgets);
}

TEST_P(ScreenShapesTest, TheBoardAndItsCompletion) {
  scene("AssembleRobotScene", 40);
  std::vector<std::string> widgets{"Canvas/Board", "Canvas/ScorePlate", "Canvas/BackButton"};
  for (int i = 0; i < 6; ++i) widgets.push_back("^Canvas/Claws/Zhuazi" + std::to_string(i) + "/ClawImage");
  expectLaidOut("board", widgets);
  // The panel is switched on directly instead of playing the board to its end.
  find("Canvas/LevelComplete")->setActive(true);
  step(30);
  expectLaidOut("board-complete", {"Canvas/LevelComplete/Panel/ButtonLevels", "Canvas/LevelComplete/Panel/ButtonNext",
                                   "Canvas/LevelComplete/Panel/Score", "Canvas/LevelComplete/Panel/Robot"});
}

TEST_P(ScreenShapesTest, TheStageAndItsPanels) {
  GameData::levelCurrent = 1;
  scene("PlatformGameLevel", 200);
  expectLaidOut("stage", {"HUD/TopLeft/HPHearts", "HUD/TopLeft/LevelPill", "HUD/TopLeft/BombPill", "HUD/TopLeft/Magazine", "HUD/Star3Bar",
                          "HUD/TopRight/EnemyPill", "HUD/TopRight/ScorePill", "HUD/TopRight/PauseButton",
                          "HUD/Hints/KeyHint"});
  find("HUD")->getComponent<uiPauseScreen>()->ButtonPause();
  step(10);
  const std::string pause = "HUD/PauseScreen/Panel";
  expectLaidOut("pause", {pause + "/Title", pause + "/ButtonMain", pause + "/ButtonAgain", pause + "/ButtonResume"});
  find("HUD")->getComponent<uiPauseScreen>()->ButtonResume();
  // Lets the game run again before the robot is hit.
  step(2);
  // Out of hearts: the robot goes to pieces, then the panel.
  PlayerRobot* robot = find("PlayerRobot")->getComponent<PlayerRobot>();
  // Frames pass between the hits but not after the fifth, so the steps below count from the last
  // hit: the tumble is drawn 20 frames after it and the failed panel checked at 130.
  for (int i = 0; i < 5; ++i) {
    robot->hited();
    if (i < 4) step(40);
  }
  step(20);  // high in its tumble
  draw("death");
  step(110);
  const std::string failed = "HUD/uiLevelFailed/Panel";
  expectLaidOut("failed", {failed + "/Title", failed + "/ButtonMain", failed + "/ButtonLevels", failed + "/ButtonAgain"});
  ASSERT_TRUE(find("HUD/uiLevelFailed")->activeSelf());
  // Both end panels belong to the HUD, so this one is hidden before the other comes up; the
  // overlap check looks only at the widgets it is given and would not notice a panel left behind.
  find("HUD/uiLevelFailed")->setActive(false);
  find("PlatformGameLevelManager")->getComponent<PlatformGameLevelManager>()->levelComplete();
  step(60);
  const std::string done = "HUD/uiLevelComplete/Panel";
  expectLaidOut("complete", {done + "/Title", done + "/Stars", done + "/ButtonLevels", done + "/ButtonAgain",
                             done + "/ButtonNext"});
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           // GoogleTest takes only letters, digits and underscores in a
                           // parameter's name, so "19.5x9-notch" becomes "19_5x9_notch". Shape
                           // names must still differ after this.
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (c == '.' || c == '-') c = '_';
                           return n;
                         });

}  // namespace
