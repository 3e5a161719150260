/*
 * RotateScreen is tested for when it turns content by a quarter in a web window that is too tall
 * for it, and TestUI for when it hides itself. Both act during a step, so each test sets the
 * platform, window size or debug switch first, steps, and then reads the object. The platform and
 * the screen size are global state that the tests set for themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/RectTransform.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "game/vantrel/ui/rotateScreen/RotateScreen.hpp"
#include "game/vantrel/ui/inGame/TestUI.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

namespace {

using engine::GameObject;
using engine::Screen;

struct TurnCase {
  const char* label;
  Platform platform;
  int width, height;
  RotateMode mode;
  RotateTarget target;
  // Zero covers two outcomes, turned back to 0 or left untouched; the test body tells them apart
  // by platform and mode.
  float degrees;  // expected turn about the view axis
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.label; }

class RotateCases : public kit_test::KitTest, public ::testing::WithParamInterface<TurnCase> {};

// Reads the world angle for Transform and the local one for RectTransform, then folds it to at
// most 180, so a reading of 270 becomes -90 and can be compared with the table.
float turnOf(const GameObject& go, RotateTarget target) {
  float z = target == RotateTarget::Transform ? go.transform().eulerAngles().z : go.transform().localEulerAngles().z;
  return z > 180 ? z - 360 : z;
}

TEST_P(RotateCases, TurnsLandscapeContentInATallWebWindow) {
  const TurnCase& c = GetParam();
  GameData::platform = c.platform;
  Screen::setSize(c.width, c.height);
  GameObject* parent = object("Parent", nullptr, true);
  parent->transform().setLocalEulerAngles({0, 0, 30});  // the world and local turns differ under it
  GameObject* go = object("Content", &parent->transform(), true);
  auto* rotate = go->addComponent<RotateScreen>();
  rotate->rotateMode = c.mode;
  rotate->rotateTarget = c.target;
  // Must be read before the step, since it is the expected value for the cases that leave the
  // object alone.
  float before = turnOf(*go, c.target);
  step();
  float expected = c.degrees;
  // Off the web, and for portrait content, nothing may be written, so the old angle is expected.
  // The "wide" case keeps 0: there the component does set the angle, despite the tilted parent.
  if (c.degrees == 0 && c.platform != Platform::Web) expected = before;
  if (c.degrees == 0 && c.mode == RotateMode::Portrait) expected = before;
  EXPECT_NEAR(turnOf(*go, c.target), expected, 1e-3);
}

// The limit is a height of 0.81 times the width: at 1000 wide, 810 is still left level and 811 is
// turned. The same window gives 90 or -90 depending on the target.
INSTANTIATE_TEST_SUITE_P(
    Windows, RotateCases,
    ::testing::Values(TurnCase{"tallTransform", Platform::Web, 1000, 900, RotateMode::Landscape, RotateTarget::Transform, 90},
                      TurnCase{"tallRect", Platform::Web, 1000, 900, RotateMode::Landscape, RotateTarget::RectTransform, -90},
                      TurnCase{"wide", Platform::Web, 1000, 800, RotateMode::Landscape, RotateTarget::Transform, 0},
                      TurnCase{"exactlyTheLimit", Platform::Web, 1000, 810, RotateMode::Landscape, RotateTarget::RectTransform, 0},
                      TurnCase{"justOver", Platform::Web, 1000, 811, RotateMode::Landscape, RotateTarget::Transform, 90},
                      TurnCase{"portraitContent", Platform::Web, 1000, 900, RotateMode::Portrait, RotateTarget::Transform, 0},
                      TurnCase{"phoneBuild", Platform::SmartPhone, 1000, 1900, RotateMode::Landscape, RotateTarget::Transform, 0}));

class RotateAndTestUI : public kit_test::KitTest {};

TEST_F(RotateAndTestUI, TheTurnIsRedoneOnlyWhenTheWindowChangesSize) {
  GameData::platform = Platform::Web;
  Screen::setSize(1000, 900);
  GameObject* go = object("Content");
  go->addComponent<RotateScreen>();
  step();
  EXPECT_NEAR(go->transform().eulerAngles().z, 90, 1e-3);
  go->transform().setEulerAngles({0, 0, 45});  // someone else turned it: left alone while the size holds
  step(3);
  EXPECT_NEAR(go->transform().eulerAngles().z, 45, 1e-3);
  // Height is now half the width, under the limit, so the new size brings the angle to 0 and also
  // replaces the 45 set by hand.
  Screen::setSize(1600, 800);
  step();
  EXPECT_NEAR(go->transform().eulerAngles().z, 0, 1e-3);
}

// The three states are checked on one object in this order, as the last one deactivates it. The
// GameDebug object is added after TestUI has already run a frame, so TestUI has to notice it
// later.
TEST_F(RotateAndTestUI, TestControlsHideOutsideDebugRuns) {
  GameObject* alone = object("Alone");
  alone->addComponent<TestUI>();
  step();
  EXPECT_TRUE(alone->activeSelf());  // no developer switches in this scene

  auto* debug = object("Debug")->addComponent<GameDebug>();
  debug->isDebug = true;
  step();
  EXPECT_TRUE(alone->activeSelf());
  debug->isDebug = false;
  step();
  EXPECT_FALSE(alone->activeSelf());
}

}  // namespace
