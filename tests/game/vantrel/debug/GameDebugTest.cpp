// The debug panel on the first scene: its buttons follow the switch, its
// frame rate is the mean of per-frame rates, its handlers flip the switches,
// call the ad layer, show a toast and complete the level.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Gizmos.hpp"
#include "engine/schedule/Event.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/vantrel/core/AdLayer.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/ui/toast/Toast.hpp"
#include "game/vantrel/ui/toast/ToastUI.hpp"
#include "tests/game/vantrel/debug/DebugPanelTest.hpp"

namespace {

using debug_test::DebugPanelTest;

// These paths start below the GameDebug object, which is where panel() begins its search.
const char* kGame = "DebugCanvas/UIGameTestUI";
const char* kAds = "DebugCanvas/UIAdmobTestUI";
const char* kToggle = "DebugCanvas/ButtonTestUIHideShow";
const char* kAdButton = "DebugCanvas/ButtonAdmobTest";

TEST_F(DebugPanelTest, AReleaseStartShowsNothingOfThePanel) {
  // 90 frames of 1/60 s make 1.5 s, so the check covers the time after the panel's one-second init
  // as well as the start.
  boot({}, 90);
  ASSERT_TRUE(GameDebug::instance);
  EXPECT_EQ(world().scenes().activeScene().name(), "Main");
  for (const char* path : {kToggle, kAdButton, kGame, kAds, "DebugCanvas/TextFPS", "DebugCanvas/SceneObjects"})
    EXPECT_FALSE(shown(path)) << path;
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(DebugPanelTest, TheTestButtonsFollowTheSwitchWithinAFrame) {
  boot({}, 2);
  EXPECT_FALSE(shown(kToggle));
  // The field is written directly, with no setter to react. The panel compares it during a frame,
  // and _isDebugUIShow shows the state it has caught up with.
  debug().isDebugUIShow = true;
  step();
  EXPECT_TRUE(shown(kToggle));
  EXPECT_TRUE(shown(kAdButton));
  EXPECT_TRUE(debug()._isDebugUIShow);
  debug().isDebugUIShow = false;
  step();
  EXPECT_FALSE(shown(kToggle));
  EXPECT_FALSE(shown(kAdButton));
  EXPECT_FALSE(debug()._isDebugUIShow);
}

TEST_F(DebugPanelTest, TheFirstRateIsOneOverTheSecondsSinceStartUp) {
  // A first frame of 0.05 s: the first sample closes at once.
  boot({"FPS"}, 1, 0.05f);
  // One frame of 0.05 s gives 1 / 0.05 = 20.
  EXPECT_FLOAT_EQ(debug().fps, 20.0f);
  ASSERT_TRUE(shown("DebugCanvas/TextFPS"));
  // The size in the text is the one configureWorld() sets on the screen.
  EXPECT_EQ(debug().textFPS->text, "20.00 1280x640");
}

TEST_F(DebugPanelTest, LaterRatesAreTheMeanOfPerFrameRatesOverASecond) {
  boot({"FPS"}, 1, 0.05f);
  // Frames of 0.02 s and 0.04 s in turn: per-frame rates 50 and 25, whose
  // mean is 37.5 (frames over time would say 33.33).
  for (int i = 0; i < 16; ++i) step(1, i % 2 == 0 ? 0.02f : 0.04f);  // 0.48 s: the sample is still open
  EXPECT_FLOAT_EQ(debug().fps, 20.0f);
  // Nine more pairs of 0.06 s add 0.54 s to the open 0.48 s. After 33 frames the sample stands at
  // 0.98 s, and the 34th takes it past one second. It then holds 17 rates of 50 and 17 of 25, so
  // the mean is 75 / 2 = 37.5.
  for (int i = 0; i < 18; ++i) step(1, i % 2 == 0 ? 0.02f : 0.04f);  // 1.02 s: it closes on the last frame
  EXPECT_NEAR(debug().fps, 37.5f, 0.01f);
  EXPECT_EQ(debug().textFPS->text, "37.50 1280x640");
  // Off: the text goes; on again it comes back.
  debug().FPS = false;
  // The switch is looked at once a frame, so the text goes only with this step.
  step();
  EXPECT_FALSE(shown("DebugCanvas/TextFPS"));
}

TEST_F(DebugPanelTest, InitHidesThePanelsOneSecondAfterStartUp) {
  boot({"isDebugUIShow"}, 2);
  press(kToggle);
  EXPECT_TRUE(shown(kGame));
  // With the two frames of the boot this is 52 frames, about 0.87 s, so the init is still due and
  // the opened panel stays.
  step(50);
  EXPECT_TRUE(shown(kGame));
  EXPECT_EQ(countLog("Debug init"), 0);
  // 62 frames are about 1.03 s: the init has now run and closed the panel the test had opened.
  step(10);
  EXPECT_EQ(countLog("Debug init"), 1);
  EXPECT_FALSE(shown(kGame));
  // Two more seconds show that the init runs once and is not a repeating timer.
  step(120);
  EXPECT_EQ(countLog("Debug init"), 1);
}

TEST_F(DebugPanelTest, ThePanelButtonsOpenOnePanelAtATime) {
  // 70 frames are about 1.17 s, past the init that hides both panels. With a shorter boot it could
  // close a panel in the middle of the test. The other tests that boot with 70 frames rely on the
  // same margin.
  boot({"isDebugUIShow"}, 70);
  press(kToggle);
  EXPECT_TRUE(shown(kGame));
  EXPECT_FALSE(shown(kAds));
  press(kAdButton);
  EXPECT_TRUE(shown(kAds));
  EXPECT_FALSE(shown(kGame));
  press(std::string(kAds) + "/Close");
  EXPECT_FALSE(shown(kAds));
  EXPECT_FALSE(shown(kGame));
}

// A button's place in content can go wrong silently (a stray offset makes
// one cover the others), so both panels are checked: every button lies
// inside its panel and none overlaps another.
TEST_F(DebugPanelTest, EveryPanelButtonSitsInsideItsPanelAndCoversNoOther) {
  boot({"isDebugUIShow"}, 70);
  struct Box {
    std::string name;
    float x0, y0, x1, y1;
  };
  for (const char* panelPath : {kGame, kAds}) {
    engine::GameObject* p = panel(panelPath);
    ASSERT_NE(p, nullptr) << panelPath;
    auto* panelRect = p->rectTransform();
    ASSERT_NE(panelRect, nullptr);
    std::vector<Box> boxes;
    for (int i = 0; i < p->transform().childCount(); ++i) {
      engine::Transform* c = p->transform().getChild(i);
      auto* rt = c->gameObject().rectTransform();
      // Children without a rect or a Button, such as plain decoration, may lie under or over
      // buttons and are left out.
      if (!rt || !c->gameObject().getComponent<engine::Button>()) continue;
      const engine::Rect r = rt->rect();
      // The corners go from the button's space to world space and back into the panel's, so that
      // the boxes can be compared with each other and with the panel's own rect whatever scale or
      // offset lies between.
      const engine::Vector3 a = p->transform().inverseTransformPoint(c->transformPoint({r.xMin(), r.yMin(), 0}));
      const engine::Vector3 b = p->transform().inverseTransformPoint(c->transformPoint({r.xMax(), r.yMax(), 0}));
      boxes.push_back({c->gameObject().name(), a.x, a.y, b.x, b.y});
    }
    // Without a minimum, a panel whose buttons were not found would pass the loops below with
    // nothing checked.
    ASSERT_GE(boxes.size(), 7u) << panelPath;
    const engine::Rect outer = panelRect->rect();
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& m = boxes[i];
      EXPECT_TRUE(m.x0 >= outer.xMin() && m.x1 <= outer.xMax() && m.y0 >= outer.yMin() && m.y1 <= outer.yMax())
          << panelPath << "/" << m.name << " leaves its panel";
      // Starting at i + 1 looks at each pair once and never compares a button with itself.
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& n = boxes[j];
        // The comparisons are strict, so buttons that only share an edge do not overlap: for x
        // ranges 0 to 10 and 10 to 20, 10 < 10 is false.
        const bool overlap = m.x0 < n.x1 && n.x0 < m.x1 && m.y0 < n.y1 && n.y0 < m.y1;
        EXPECT_FALSE(overlap) << panelPath << ": " << m.name << " overlaps " << n.name;
      }
    }
  }
}

TEST_F(DebugPanelTest, SwitchButtonsFlipTheirSwitchHideThePanelsAndSayTheState) {
  boot({"isDebugUIShow"}, 70);
  struct Case {
    const char* button;
    const char* switchName;
    const char* caption;
  };
  for (const Case& c : {Case{"LockPlayerHP", "playerHPLock", "Lock robot HP"},
                        Case{"UnlockAllLevel", "isUnlockAllLevel", "Unlock all levels"},
                        Case{"EnemyOneShootKilled", "enemyOneShootKill", "One-hit kills"},
                        Case{"Gizmos", "isGizmosShow", "Debug drawing"}}) {
    SCOPED_TRACE(c.button);
    const std::string path = std::string(kGame) + "/" + c.button;
    // The pointer leads to the component's own field, so the presses below show through it without
    // another lookup.
    bool* flag = debug().findSwitch(c.switchName);
    ASSERT_NE(flag, nullptr);
    press(kToggle);
    // The caption is refreshed during a frame, so a step has to come between a change and reading
    // the label.
    step();
    EXPECT_EQ(label(path), std::string(c.caption) + ": off");
    press(path);
    EXPECT_TRUE(*flag);
    EXPECT_FALSE(shown(kGame));
    // Pressing a switch button also closed the panel, so it has to be opened again before the new
    // caption can be read and the button pressed a second time.
    press(kToggle);
    step();
    EXPECT_EQ(label(path), std::string(c.caption) + ": on");
    // The second press puts the switch back to off and closes the panel, which is the state the
    // next case starts from.
    press(path);
    EXPECT_FALSE(*flag);
  }
}

TEST_F(DebugPanelTest, TheDrawingSwitchTurnsTheEngineDrawingOnAndOff) {
  boot({"isGizmosShow"}, 2);
  EXPECT_TRUE(engine::Gizmos::enabled());
  // The engine's drawing flag is separate from the switch and follows it only when the panel runs
  // its next frame.
  debug().isGizmosShow = false;
  step();
  EXPECT_FALSE(engine::Gizmos::enabled());
}

TEST_F(DebugPanelTest, TheAdButtonsCallTheAdLayerAndTheRewardedOnesNothing) {
  std::vector<std::string> calls;
  AdLayerOps ops;
  ops.InitUmpManager = [&] { calls.push_back("InitUmpManager"); };
  ops.RestAndInitUmpManagerShowToast = [&] { calls.push_back("RestAndInitUmpManagerShowToast"); };
  ops.InitAdmob = [&] { calls.push_back("InitAdmob"); };
  ops.InitFullBanner = [&] { calls.push_back("InitFullBanner"); };
  ops.ShowFullBanner = [&] { calls.push_back("ShowFullBanner"); };
  ops.OpenAdInspector = [&] { calls.push_back("OpenAdInspector"); };
  AdLayerOps before = AdLayer::install(ops);
  boot({"isDebugUIShow"}, 70);
  press(kAdButton);
  // Ten buttons are pressed but six calls are wanted: the last four, the rewarded ones, must leave
  // no entry.
  for (const char* b : {"InitUmp", "UmpRest", "InitAdmob", "InitFullBanner", "ShowFullBanner", "OpenAdInspector",
                        "InitRewardBanner", "ShowRewardBanner", "InitRewardFull", "ShowRewardFull"})
    press(std::string(kAds) + "/" + b);
  // The lambdas refer to the local list of calls, so the old operations must be back before this
  // test returns.
  AdLayer::install(before);
  EXPECT_EQ(calls, (std::vector<std::string>{"InitUmpManager", "RestAndInitUmpManagerShowToast", "InitAdmob",
                                              "InitFullBanner", "ShowFullBanner", "OpenAdInspector"}));
  // The ad buttons leave the panel open for the next test.
  EXPECT_TRUE(shown(kAds));
}

TEST_F(DebugPanelTest, TheToastButtonShowsTestGameForTwoSeconds) {
  boot({"isDebugUIShow"}, 70);
  press(kToggle);
  press(std::string(kGame) + "/Toast");
  step();
  ASSERT_TRUE(Toast::instance);
  std::vector<ToastUI*> toasts = Toast::instance->gameObject().getComponentsInChildren<ToastUI>();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]->text->text, "TestGame!");
  // With the step above this makes 151 frames, about 2.52 s, just past the 2.5 s the toast stays.
  step(150);  // 2 s and the 0.5 s rise
  EXPECT_TRUE(Toast::instance->gameObject().getComponentsInChildren<ToastUI>().empty());
}

TEST_F(DebugPanelTest, LevelCompleteRaisesTheGameBusWithThePanelAsSender) {
  boot({"isDebugUIShow"}, 70);
  // The bus calls a member function on a registered engine::Object, so the listener derives from
  // it and notes each sender.
  struct Listener : engine::Object {
    std::vector<engine::Object*> senders;
    void on(engine::Object* sender, engine::EventArgs&) { senders.push_back(sender); }
  } listener;
  GameEventRobotGame::OnLevelComplete.add(&listener, &Listener::on);
  press(kToggle);
  press(std::string(kGame) + "/LevelComplete");
  // Removal comes before the assertions because a failed ASSERT returns at once, and the shared
  // event would then keep a pointer to a listener that no longer exists.
  GameEventRobotGame::OnLevelComplete.remove(&listener, &Listener::on);
  ASSERT_EQ(listener.senders.size(), 1u);
  EXPECT_EQ(listener.senders[0], GameDebug::instance.get());
  EXPECT_FALSE(shown(kGame));
}

TEST_F(DebugPanelTest, SceneObjectsOpensTheListerOverTheScene) {
  boot({"isDebugUIShow"}, 70);
  press(kToggle);
  press(std::string(kGame) + "/SceneObjects");
  EXPECT_FALSE(shown(kGame));
  EXPECT_TRUE(shown("DebugCanvas/SceneObjects"));
  // Two frames let the opened lister do its work, so that errors it logs while running are caught
  // and not only those from opening.
  step(2);
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(DebugPanelTest, IsPauseCopiesTheGamePauseEveryFrame) {
  boot({}, 3);
  // GameData::pause is static and outlives a component, so it is set back to false below, which
  // also tests the copy in the other direction.
  GameData::pause = true;
  step();
  EXPECT_TRUE(debug().isPause);
  GameData::pause = false;
  step();
  EXPECT_FALSE(debug().isPause);
}

}  // namespace
