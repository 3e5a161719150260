/*
 * Drives an on-screen joystick with mouse and touch input and checks its visible parts and the
 * power, angle and vector it publishes. Those outputs are static, with a separate set for the
 * left, right and full-screen kinds, so tests read them from the class and not from the stick. The
 * screen size has to be set before a stick is made, because the tests expect its radius to follow
 * the screen height. The mouse helper steps a frame itself, while the touch helper only queues,
 * which lets several fingers act in one frame.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Screen.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/input/VntJoyStick.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

namespace {

using engine::GameObject;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

// Angles are in radians, zero to the right and positive upwards.
constexpr float kPi = 3.14159265f;

class JoyStickTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // At height 800 the radius is exactly 60 pixels, so in most tests a 30 pixel pull means power
    // 0.5. The halves meet at x 800.
    engine::Screen::setSize(1600, 800);
  }
  // A stick on a screen canvas, with its base and knob below it.
  VntJoyStick* makeStick(JoystickType type) {
    // The canvas is created once and reused, and uiBlock relies on it, so a stick has to be made
    // before a block.
    if (!canvas) canvas = object("Canvas", nullptr, true)->addComponent<engine::Canvas>();
    GameObject* go = object("Stick", &canvas->transform(), true);
    GameObject* back = object("Back", &go->transform(), true);
    GameObject* front = object("Front", &go->transform(), true);
    auto* stick = go->addComponent<VntJoyStick>();
    stick->joystickBack = back;
    stick->joystickFront = front;
    stick->joystickType = type;
    stick->radiusOriginal = 999;  // the scene's value gives way to 60
    // The fields must be set before this frame, in which the stick starts: afterwards
    // radiusOriginal is 60, the radius is scaled and the base is hidden.
    step();
    return stick;
  }
  // A button-like element that takes the pointer.
  void uiBlock(Vector2 centre, Vector2 size) {
    GameObject* go = object("Button", &canvas->transform(), true);
    go->rectTransform()->setSizeDelta(size);
    go->transform().setPosition({centre.x, centre.y, 0});
    go->addComponent<engine::Image>();
  }
  engine::InputSystem& input() { return engine::InputSystem::current(); }
  // Passing true again while the button is held acts as a drag, not as a new press.
  void mouse(Vector2 p, bool down) {
    input().mouse()->queueMove(p);
    input().mouse()->queueButton(engine::MouseButton::Left, down);
    step();
  }
  // Does not step, so the caller must. Events queued for different fingers then arrive together in
  // the next frame.
  void touch(int id, TouchPhase phase, Vector2 p) {
    input().setTouchscreenPresent(true);
    input().touchscreen()->queueTouch(id, phase, p);
  }
  // On this canvas world positions are screen pixels, so they compare directly with pointer
  // positions.
  Vector3 at(const engine::Ref<GameObject>& go) const { return go->transform().position(); }
  engine::Canvas* canvas = nullptr;
};

struct RadiusCase {
  int height;
  float radius;
};
void PrintTo(const RadiusCase& c, std::ostream* os) { *os << c.height << " px"; }

class JoyStickRadius : public JoyStickTest, public ::testing::WithParamInterface<RadiusCase> {};

// The radius is 60 * height / 800, so 1080 gives 81 and 400 gives 30. The width plays no part in
// the expected value.
TEST_P(JoyStickRadius, GrowsWithTheScreenHeight) {
  engine::Screen::setSize(2 * GetParam().height, GetParam().height);
  VntJoyStick* stick = makeStick(JoystickType::Left);
  EXPECT_EQ(stick->radiusOriginal, 60);
  EXPECT_FLOAT_EQ(stick->radius, GetParam().radius);
}

INSTANTIATE_TEST_SUITE_P(Heights, JoyStickRadius,
                         ::testing::Values(RadiusCase{800, 60}, RadiusCase{1600, 120}, RadiusCase{400, 30},
                                           RadiusCase{1080, 81}));

TEST_F(JoyStickTest, APullBeyondTheRimDragsTheBaseAlong) {
  engine::Screen::setSize(3200, 1600);
  VntJoyStick* stick = makeStick(JoystickType::Left);
  ASSERT_FLOAT_EQ(stick->radius, 120);
  EXPECT_FALSE(stick->joystickBack->activeSelf());

  mouse({300, 400}, true);
  EXPECT_TRUE(stick->isMouseLeftButtonPressed);
  EXPECT_TRUE(stick->joystickBack->activeSelf());
  EXPECT_EQ(at(stick->joystickBack), (Vector3{300, 400, 0}));
  EXPECT_EQ(VntJoyStick::powerL, 0);  // the first move measures zero

  mouse({360, 400}, true);  // half way to the rim
  EXPECT_FLOAT_EQ(VntJoyStick::powerL, 0.5f);
  mouse({540, 400}, true);  // 240 pixels right of the start
  EXPECT_EQ(VntJoyStick::powerL, 1);
  EXPECT_EQ(VntJoyStick::angleL, 0);
  EXPECT_EQ(VntJoyStick::valueL, (Vector2{1, 0}));
  // The pull of 240 is 120 beyond the rim, so the base moves by that excess from 300 to 420, and
  // the knob stays under the pointer on the new rim.
  EXPECT_EQ(at(stick->joystickBack), (Vector3{420, 400, 0}));
  EXPECT_EQ(at(stick->joystickFront), (Vector3{540, 400, 0}));
  EXPECT_EQ(VntJoyStick::power, 0);  // other kinds' outputs are not touched
  EXPECT_EQ(VntJoyStick::powerR, 0);

  mouse({420, 520}, true);  // straight up from the base, on the rim
  // Taken from the moved base at {420, 400} the pull is {0, 120}, straight up. From the first
  // press at {300, 400} it would have been 45 degrees.
  EXPECT_NEAR(VntJoyStick::angleL, kPi / 2, 1e-6);
  EXPECT_FLOAT_EQ(VntJoyStick::powerL, 1);
  EXPECT_NEAR(VntJoyStick::valueL.x, 0, 1e-6);
  EXPECT_NEAR(VntJoyStick::valueL.y, 1, 1e-6);

  // Letting go clears power, angle and vector together and hides the knob.
  mouse({420, 520}, false);
  EXPECT_FALSE(stick->isMouseLeftButtonPressed);
  EXPECT_EQ(VntJoyStick::powerL, 0);
  EXPECT_EQ(VntJoyStick::angleL, 0);
  EXPECT_EQ(VntJoyStick::valueL, (Vector2{0, 0}));
  EXPECT_FALSE(stick->joystickFront->activeSelf());
}

TEST_F(JoyStickTest, DirectionsAndDeflectionsFollowThePointer) {
  VntJoyStick* stick = makeStick(JoystickType::FullScreen);
  mouse({800, 400}, true);
  struct Case {
    Vector2 p;
    float angle, power;
  };
  // Each pull starts from {800, 400}. The diagonal one is 42.426 on both axes, a length of just
  // under 60, so it reaches full power without moving the base. Straight left gives +pi, not -pi.
  for (Case c : {Case{{830, 400}, 0, 0.5f}, Case{{800, 430}, kPi / 2, 0.5f}, Case{{800, 370}, -kPi / 2, 0.5f},
                 Case{{770, 400}, kPi, 0.5f}, Case{{842.426f, 442.426f}, kPi / 4, 1.0f}}) {
    mouse(c.p, true);
    EXPECT_NEAR(VntJoyStick::angle, c.angle, 1e-5) << c.p.x << "," << c.p.y;
    EXPECT_NEAR(VntJoyStick::power, c.power, 1e-4) << c.p.x << "," << c.p.y;
    // The vector carries the power as its length, so it is not a unit vector at partial
    // deflection.
    EXPECT_NEAR(VntJoyStick::value.magnitude(), VntJoyStick::power, 1e-5);
  }
  // No pull went past the rim, so the base is still where the press began.
  EXPECT_EQ(at(stick->joystickBack), (Vector3{800, 400, 0}));
}

struct HalfCase {
  JoystickType type;
  float x;
  bool starts;
};
void PrintTo(const HalfCase& c, std::ostream* os) { *os << static_cast<int>(c.type) << "@" << c.x; }

class JoyStickHalves : public JoyStickTest, public ::testing::WithParamInterface<HalfCase> {};

// 1601 / 2 rounds down to 800, and x 800 itself belongs to neither half: Left needs less, Right
// needs more. 799.5 and 800.5 are the nearest cases that start.
TEST_P(JoyStickHalves, OnAnOddWidthTheMiddleRoundsDown) {
  engine::Screen::setSize(1601, 800);  // half is 800
  VntJoyStick* stick = makeStick(GetParam().type);
  touch(7, TouchPhase::Began, {GetParam().x, 300});
  step();
  EXPECT_EQ(stick->isPressed, GetParam().starts);
  // touchID holds the touch slot and not the finger id: finger 7 is the first one down and gives
  // 0. With no touch held it is -1.
  EXPECT_EQ(stick->touchID, GetParam().starts ? 0 : -1);
  // The static check takes the screen width as an argument and has to agree with what the live
  // stick did.
  EXPECT_TRUE(VntJoyStick::inArea(GetParam().type, GetParam().x, 1601) == GetParam().starts);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, JoyStickHalves,
    ::testing::Values(HalfCase{JoystickType::Left, 799.5f, true}, HalfCase{JoystickType::Left, 800, false},
                      HalfCase{JoystickType::Left, 1500, false}, HalfCase{JoystickType::Right, 800, false},
                      HalfCase{JoystickType::Right, 800.5f, true}, HalfCase{JoystickType::Right, 10, false},
                      HalfCase{JoystickType::FullScreen, 0, true}, HalfCase{JoystickType::FullScreen, 1600, true}));

TEST_F(JoyStickTest, ATouchOnAButtonStartsTheStickOnlyOnceItSlidesOff) {
  VntJoyStick* stick = makeStick(JoystickType::Left);
  // Covers x 80 to 120, so 110 below is still on the element and 130 is off it.
  uiBlock({100, 100}, {40, 40});
  touch(5, TouchPhase::Began, {100, 100});
  step();
  EXPECT_FALSE(stick->isPressed);
  touch(5, TouchPhase::Moved, {110, 100});  // still on the button
  step();
  EXPECT_FALSE(stick->isPressed);
  touch(5, TouchPhase::Moved, {130, 100});  // off it, finger still down
  step();
  EXPECT_TRUE(stick->isPressed);
  EXPECT_EQ(at(stick->joystickBack), (Vector3{100, 100, 0}));  // centred where the touch began
  EXPECT_EQ(at(stick->joystickFront), (Vector3{130, 100, 0}));
  // The pull is counted from {100, 100}, where the finger came down, and not from where it left
  // the element: 30 of 60 pixels.
  EXPECT_FLOAT_EQ(VntJoyStick::powerL, 0.5f);
}

TEST_F(JoyStickTest, TheFirstSlotInTheAreaTakesTheStickAndKeepsIt) {
  VntJoyStick* stick = makeStick(JoystickType::Left);
  // Slots are handed out in the order the fingers come down, so finger 11 takes slot 0 even though
  // this stick refuses it.
  touch(11, TouchPhase::Began, {1200, 300});  // right half: slot 0, ignored
  touch(12, TouchPhase::Began, {200, 300});   // left half: slot 1
  step();
  EXPECT_TRUE(stick->isPressed);
  EXPECT_EQ(stick->touchID, 1);
  touch(13, TouchPhase::Began, {300, 500});  // another left finger: slot 2
  touch(12, TouchPhase::Moved, {230, 300});
  step();
  // Finger 13 is also in the left half but cannot take a stick that slot 1 already holds.
  EXPECT_EQ(stick->touchID, 1);
  EXPECT_FLOAT_EQ(VntJoyStick::powerL, 0.5f);
  touch(13, TouchPhase::Moved, {300, 300});  // moves of other fingers change nothing
  step();
  EXPECT_FLOAT_EQ(VntJoyStick::powerL, 0.5f);

  // Lifted: a later slot still down in the left half takes the stick in the
  // same frame, centred where that finger first came down.
  touch(12, TouchPhase::Ended, {230, 300});
  step();
  EXPECT_TRUE(stick->isPressed);
  // Finger 13 came down at {300, 500} and is now at {300, 300}. That is 200 pixels straight down,
  // more than the radius, so the power is capped at 1 and the angle is -pi / 2.
  EXPECT_EQ(stick->touchID, 2);
  EXPECT_EQ(VntJoyStick::powerL, 1);
  EXPECT_NEAR(VntJoyStick::angleL, -kPi / 2, 1e-6);
  touch(13, TouchPhase::Ended, {300, 300});
  touch(11, TouchPhase::Ended, {1200, 300});
  step();
  // Finger 11 has been down all along in the right half and never became a candidate; once no left
  // finger remains, the slot returns to -1.
  EXPECT_EQ(stick->touchID, -1);
  EXPECT_FALSE(stick->isPressed);
  EXPECT_EQ(VntJoyStick::powerL, 0);
}

TEST_F(JoyStickTest, WhilePausedNoPressBeginsButAHeldTouchKeepsSteering) {
  VntJoyStick* stick = makeStick(JoystickType::Left);
  GameData::pause = true;
  touch(3, TouchPhase::Began, {200, 300});
  mouse({200, 300}, true);
  EXPECT_FALSE(stick->isPressed);
  EXPECT_FALSE(stick->isMouseLeftButtonPressed);
  // Both inputs are let go before the pause ends. A finger still down could otherwise start the
  // stick late, as one does after sliding off a button.
  mouse({200, 300}, false);
  touch(3, TouchPhase::Ended, {200, 300});
  step();

  GameData::pause = false;
  touch(4, TouchPhase::Began, {200, 300});
  step();
  ASSERT_TRUE(stick->isPressed);
  GameData::pause = true;
  // 60 pixels up from the start is the full radius, so the outputs change to power 1 and angle pi
  // / 2 even though the game is paused.
  touch(4, TouchPhase::Moved, {200, 360});
  step();
  EXPECT_FLOAT_EQ(VntJoyStick::powerL, 1);
  EXPECT_NEAR(VntJoyStick::angleL, kPi / 2, 1e-6);
  touch(4, TouchPhase::Ended, {200, 360});
  step();
  EXPECT_EQ(VntJoyStick::powerL, 0);
}

// Unlike a held touch, a held mouse stops steering during a pause. Moving to {200, 360} would give
// power 1 and angle pi / 2, yet 0.5 and 0 remain. The release is still handled and clears the
// outputs.
TEST_F(JoyStickTest, WhilePausedAMouseHoldKeepsItsLastOutputsUntilReleased) {
  makeStick(JoystickType::Left);
  mouse({200, 300}, true);
  mouse({230, 300}, true);
  ASSERT_FLOAT_EQ(VntJoyStick::powerL, 0.5f);
  GameData::pause = true;
  mouse({200, 360}, true);
  EXPECT_FLOAT_EQ(VntJoyStick::powerL, 0.5f);
  EXPECT_EQ(VntJoyStick::angleL, 0);
  mouse({200, 360}, false);
  EXPECT_EQ(VntJoyStick::powerL, 0);
  EXPECT_EQ(VntJoyStick::valueL, (Vector2{0, 0}));
}

// The press frame measures a pull of zero, and the release clears the outputs again, so a plain
// tap never shows up as movement.
TEST_F(JoyStickTest, APressWithoutMotionLeavesEveryOutputAtZero) {
  makeStick(JoystickType::Right);
  mouse({1200, 300}, true);
  EXPECT_EQ(VntJoyStick::powerR, 0);
  EXPECT_EQ(VntJoyStick::angleR, 0);
  EXPECT_EQ(VntJoyStick::valueR, (Vector2{0, 0}));
  mouse({1200, 300}, false);
  EXPECT_EQ(VntJoyStick::powerR, 0);
  EXPECT_EQ(VntJoyStick::valueR, (Vector2{0, 0}));
}

TEST_F(JoyStickTest, TheMouseTakesTheStickOverFromATouch) {
  VntJoyStick* stick = makeStick(JoystickType::Left);
  touch(9, TouchPhase::Began, {200, 300});
  step();
  ASSERT_TRUE(stick->isPressed);
  touch(9, TouchPhase::Moved, {200, 330});
  // Touch and mouse events are handled in the same frame here. The touch alone would have given a
  // pull of 30 upwards and power 0.5; instead the base jumps to the mouse and the power is 0.
  mouse({500, 300}, true);  // the touch's move of this frame is skipped
  EXPECT_TRUE(stick->isMouseLeftButtonPressed);
  EXPECT_EQ(VntJoyStick::powerL, 0);
  EXPECT_EQ(at(stick->joystickBack), (Vector3{500, 300, 0}));
  // The finger is still down, but the pull is measured from the mouse press at {500, 300}: 30 to
  // the right, angle 0.
  mouse({530, 300}, true);
  EXPECT_FLOAT_EQ(VntJoyStick::powerL, 0.5f);
  EXPECT_EQ(VntJoyStick::angleL, 0);
}

// The outputs are filled before the stick exists, so whatever changes comes from its start. A
// Right stick clears the vectors of all three kinds, while the left power and angle keep their old
// values.
TEST_F(JoyStickTest, StartingClearsEveryVectorButKeepsPowersAndAngles) {
  VntJoyStick::valueL = {0.3f, 0.4f};
  VntJoyStick::valueR = {1, 0};
  VntJoyStick::value = {0, -1};
  VntJoyStick::powerL = 0.5f;
  VntJoyStick::angleL = 0.9f;
  makeStick(JoystickType::Right);
  EXPECT_EQ(VntJoyStick::valueL, (Vector2{0, 0}));
  EXPECT_EQ(VntJoyStick::valueR, (Vector2{0, 0}));
  EXPECT_EQ(VntJoyStick::value, (Vector2{0, 0}));
  EXPECT_EQ(VntJoyStick::powerL, 0.5f);
  EXPECT_EQ(VntJoyStick::angleL, 0.9f);
}

TEST_F(JoyStickTest, TheLeftStickTemplateScalesItsPicturesWithTheScreen) {
  engine::Screen::setSize(3200, 1600);
  GameObject* canvasObject = object("Hud", nullptr, true);
  auto* scaler = canvasObject->addComponent<engine::CanvasScaler>();
  // A screen height of 1600 against a reference of 800 gives a canvas scale of 2.
  scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenHeight;
  scaler->referenceHeight = 800;
  canvasObject->addComponent<engine::Canvas>();
  // Instantiated under the scaled canvas so that the pictures inherit its factor.
  GameObject* go = engine::Template::load("vantrel/VntJoyStickLeft")->instantiate(&canvasObject->transform());
  step();
  auto* stick = go->getComponent<VntJoyStick>();
  ASSERT_NE(stick, nullptr);
  EXPECT_EQ(stick->joystickType, JoystickType::Left);
  ASSERT_TRUE(stick->joystickBack);
  EXPECT_FALSE(stick->joystickBack->activeSelf());
  mouse({400, 400}, true);
  mouse({640, 400}, true);
  EXPECT_EQ(VntJoyStick::powerL, 1);
  // The radius is 60 * 1600 / 800 = 120. The pull of 240 from x 400 therefore drags the base 120
  // to the right, in screen pixels and not in canvas units.
  EXPECT_EQ(at(stick->joystickBack), (Vector3{520, 400, 0}));
  // 170 canvas units at twice the reference height: 340 pixels across.
  EXPECT_NEAR(stick->joystickBack->transform().lossyScale().x * stick->joystickBack->rectTransform()->rect().width, 340, 1e-3);
}

}  // namespace
