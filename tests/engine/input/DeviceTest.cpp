// Keyboard, mouse and game pads: events wait for the frame start, "this
// frame" flags last one frame, pads come and go.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/input/InputSystem.hpp"
#include "tests/support/EngineTest.hpp"

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Key;
using engine::Vector2;

namespace {

// The usual pattern is to queue events on a device, call step() to run a frame, then read the
// state; what is queued after one step shows after the next.
class DeviceTest : public testing_support::EngineTest {
 protected:
  // Asks for the current system on every call, so a test that calls freshWorld() reaches the
  // system of the new world and not one it kept from before.
  engine::InputSystem& input() { return engine::InputSystem::current(); }
};

TEST_F(DeviceTest, KeyEventsTakeEffectAtTheNextFrameStartAndFlagsLastOneFrame) {
  engine::Keyboard& kb = *engine::Keyboard::current();
  kb.queueKey(Key::W, true);
  EXPECT_FALSE(kb.isPressed(Key::W)) << "queued events wait for the frame start";
  step();
  EXPECT_TRUE(kb.isPressed(Key::W));
  EXPECT_TRUE(kb.wasPressedThisFrame(Key::W));
  // No event was queued for this frame: the held state carries over by itself, while the press
  // flag has to be cleared by the frame start.
  step();
  EXPECT_TRUE(kb.isPressed(Key::W));
  EXPECT_FALSE(kb.wasPressedThisFrame(Key::W));
  kb.queueKey(Key::W, false);
  step();
  EXPECT_FALSE(kb.isPressed(Key::W));
  EXPECT_TRUE(kb.wasReleasedThisFrame(Key::W));
  step();
  EXPECT_FALSE(kb.wasReleasedThisFrame(Key::W));
}

TEST_F(DeviceTest, AKeyTappedBetweenTwoFramesIsSeenPressedAndReleasedInOne) {
  engine::Keyboard& kb = *engine::Keyboard::current();
  kb.queueKey(Key::Space, true);
  kb.queueKey(Key::Space, false);
  // Both events are applied at this one frame start. The last one decides isPressed, but each
  // leaves its own flag, so a tap shorter than a frame is not lost.
  step();
  EXPECT_TRUE(kb.wasPressedThisFrame(Key::Space));
  EXPECT_TRUE(kb.wasReleasedThisFrame(Key::Space));
  EXPECT_FALSE(kb.isPressed(Key::Space));
}

TEST_F(DeviceTest, KeyNamesReadBothWays) {
  struct Row {
    const char* name;
    Key key;
  };
  // Letter case does not matter, a key may answer to more than one name ("7" and "digit7",
  // "return" and "enter"), and an unknown name gives Key::None.
  const Row rows[] = {{"w", Key::W}, {"W", Key::W}, {"space", Key::Space}, {"upArrow", Key::UpArrow},
                      {"uparrow", Key::UpArrow}, {"digit7", Key::Digit7}, {"7", Key::Digit7}, {"f11", Key::F11},
                      {"escape", Key::Escape}, {"enter", Key::Enter}, {"return", Key::Enter}, {"nothing", Key::None}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(engine::keyFromName(r.name), r.key);
  }
  // Round trip: the name of each value from 1 up to kKeyCount - 1 must read back as that value. It
  // fails if a key is added without a readable name or if two keys share one.
  for (int i = 1; i < engine::kKeyCount; ++i) EXPECT_EQ(engine::keyFromName(engine::keyName(static_cast<Key>(i))), static_cast<Key>(i));
}

TEST_F(DeviceTest, MouseMovesAndScrollsAreFrameDeltas) {
  engine::Mouse& m = *engine::Mouse::current();
  m.queueMove({100, 50});
  m.queueMove({130, 40});
  m.queueScroll({0, 1});
  m.queueScroll({0, 2});
  // Moves carry absolute positions, and the delta spans the whole frame: from (0, 0), where the
  // mouse starts, to (130, 40), not the last hop of (30, -10). Scrolls carry amounts and add up: 1
  // + 2 = 3.
  step();
  EXPECT_EQ(m.position(), Vector2(130, 40));
  EXPECT_EQ(m.delta(), Vector2(130, 40));
  EXPECT_EQ(m.scroll(), Vector2(0, 3));
  // A frame without events keeps the position but must zero the delta and the scroll, or one move
  // would go on being felt.
  step();
  EXPECT_EQ(m.position(), Vector2(130, 40));
  EXPECT_EQ(m.delta(), Vector2(0, 0));
  EXPECT_EQ(m.scroll(), Vector2(0, 0));
  m.queueButton(engine::MouseButton::Left, true);
  step();
  EXPECT_TRUE(m.leftButton().isPressed());
  EXPECT_FALSE(m.rightButton().isPressed());
}

TEST_F(DeviceTest, DevicesCanBeAbsentAndTheDesktopHasNoTouchScreen) {
  EXPECT_NE(engine::Keyboard::current(), nullptr);
  EXPECT_NE(engine::Mouse::current(), nullptr);
  EXPECT_EQ(engine::Touchscreen::current(), nullptr);
  // A pad exists only once addGamepad() has been called, so a reader of current() has to be ready
  // for null.
  EXPECT_EQ(engine::Gamepad::current(), nullptr);
  input().setMousePresent(false);
  EXPECT_EQ(engine::Mouse::current(), nullptr);
  step();  // nothing reads a missing device
  input().setTouchscreenPresent(true);
  EXPECT_NE(engine::Touchscreen::current(), nullptr);
}

TEST_F(DeviceTest, PadsComeAndGoAndTheLastUsedIsCurrent) {
  std::vector<std::pair<std::string, bool>> changes;
  input().addDeviceChangeListener([&](engine::InputDevice& d, bool added) { changes.emplace_back(d.name(), added); });
  engine::Gamepad& a = input().addGamepad(7, "Pad A");
  engine::Gamepad& b = input().addGamepad(9, "Pad B");
  // A known id gives back the pad already there, and the listener is not called again: the list
  // checked below holds one entry for Pad A being added.
  EXPECT_EQ(&input().addGamepad(7, "again"), &a) << "the same pad plugged twice is one pad";
  step();
  a.queueButton(GamepadButton::South, true);
  step();
  EXPECT_EQ(engine::Gamepad::current(), &a);
  EXPECT_TRUE(a.buttonSouth().wasPressedThisFrame());
  // A pushed stick counts as use just as a button does, so this alone moves current() from pad A
  // to pad B.
  b.queueAxis(GamepadAxis::LeftX, 1);
  step();
  EXPECT_EQ(engine::Gamepad::current(), &b);
  // Pad B is the current one here, so its removal must hand that role back to pad A.
  input().removeGamepad(9);
  input().removeGamepad(42);  // unknown: nothing happens
  EXPECT_EQ(engine::Gamepad::all(), std::vector<engine::Gamepad*>{&a});
  EXPECT_EQ(engine::Gamepad::current(), &a);
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, bool>>{{"Pad A", true}, {"Pad B", true}, {"Pad B", false}}));
  // Runs one more frame with a pad gone, so the frame start is also tried on the shortened list.
  step();
}

// The device list the actions read every frame is kept, not made on asking:
// it must follow every device that comes and goes, in its order, and a
// listener sees a new device in it and a gone pad out of it.
TEST_F(DeviceTest, TheDeviceListFollowsDevicesThatComeAndGo) {
  // Reads devices() anew at each call, so when the listener below uses it, the text shows the list
  // as it stood at the moment of the notice.
  auto names = [this] {
    std::string out;
    // The parentheses are needed because + binds tighter than ?: and would otherwise join the name
    // to the comma branch alone.
    for (engine::InputDevice* d : input().devices()) out += (out.empty() ? "" : ",") + d->name();
    return out;
  };
  std::vector<std::string> seen;
  input().addDeviceChangeListener([&](engine::InputDevice& d, bool added) {
    seen.push_back(std::string(added ? "+" : "-") + d.name() + " " + names());
  });
  EXPECT_EQ(names(), "Keyboard,Mouse");
  input().addGamepad(7, "Pad A");
  input().setTouchscreenPresent(true);
  input().addGamepad(9, "Pad B");
  // The order is not the order of arrival: the touch screen came after Pad A but stands before it.
  // Keyboard, mouse and touch screen have fixed places, and pads follow in the order they were
  // plugged in.
  EXPECT_EQ(names(), "Keyboard,Mouse,Touchscreen,Pad A,Pad B");
  input().removeGamepad(7);
  input().setMousePresent(false);
  input().setKeyboardPresent(false);
  EXPECT_EQ(names(), "Touchscreen,Pad B");
  // A keyboard that comes back takes its place at the front again instead of going to the end.
  input().setKeyboardPresent(true);
  EXPECT_EQ(names(), "Keyboard,Touchscreen,Pad B");
  EXPECT_EQ(input().device(input().devices()[0]->deviceId()), engine::Keyboard::current());
  // Removals differ in timing. A pad is already out of the list when its "-" is heard, but the
  // mouse and the keyboard are still in it at theirs and leave afterwards.
  const std::vector<std::string> expected = {
      "+Pad A Keyboard,Mouse,Pad A",
      "+Touchscreen Keyboard,Mouse,Touchscreen,Pad A",
      "+Pad B Keyboard,Mouse,Touchscreen,Pad A,Pad B",
      "-Pad A Keyboard,Mouse,Touchscreen,Pad B",
      "-Mouse Keyboard,Mouse,Touchscreen,Pad B",
      "-Keyboard Keyboard,Touchscreen,Pad B",
      "+Keyboard Keyboard,Touchscreen,Pad B",
  };
  EXPECT_EQ(seen, expected);
}

// What the player did last decides which controls the game shows; each row
// is one thing done on a fresh world, then the kind reported.
TEST_F(DeviceTest, TheLastDeviceUsedIsTheLastOneThatWasPressedOrPushed) {
  using engine::DeviceKind;
  struct Row {
    const char* what;
    std::function<void(engine::InputSystem&, engine::Gamepad&)> act;
    // Empty when nothing done in the row counts as using a device.
    std::optional<DeviceKind> kind;
  };
  // Sticks need a firm push, in either direction: 0.1 and 0.4 do not count, -0.8 does. Moving the
  // mouse does not count either, but its buttons and wheel do.
  const Row rows[] = {
      {"nothing", [](auto&, auto&) {}, std::nullopt},
      {"the mouse only moved", [](auto& in, auto&) { in.mouse()->queueMove({300, 200}); }, std::nullopt},
      {"a pad stick drifting inside its dead zone",
       [](auto&, auto& pad) { pad.queueAxis(GamepadAxis::LeftX, 0.1f); }, std::nullopt},
      {"a stick pushed only part way", [](auto&, auto& pad) { pad.queueAxis(GamepadAxis::LeftX, 0.4f); }, std::nullopt},
      {"a key", [](auto& in, auto&) { in.keyboard()->queueKey(Key::Space, true); }, DeviceKind::Keyboard},
      {"a mouse click", [](auto& in, auto&) { in.mouse()->queueButton(engine::MouseButton::Left, true); },
       DeviceKind::Mouse},
      {"the wheel", [](auto& in, auto&) { in.mouse()->queueScroll({0, 1}); }, DeviceKind::Mouse},
      {"a finger", [](auto& in, auto&) {
         // The touch screen has to be made present first, since touchscreen() is used through its
         // pointer on the next line.
         in.setTouchscreenPresent(true);
         in.touchscreen()->queueTouch(4, engine::TouchPhase::Began, {50, 50});
       }, DeviceKind::Touchscreen},
      {"the mouse playing a finger", [](auto& in, auto&) {
         // The same click that counts as Mouse in the row above must count as Touchscreen once the
         // mouse plays a finger.
         in.setSimulateTouchWithMouse(true);
         in.mouse()->queueButton(engine::MouseButton::Left, true);
       }, DeviceKind::Touchscreen},
      {"a pad button", [](auto&, auto& pad) { pad.queueButton(GamepadButton::South, true); }, DeviceKind::Gamepad},
      {"a pad stick pushed", [](auto&, auto& pad) { pad.queueAxis(GamepadAxis::LeftY, -0.8f); }, DeviceKind::Gamepad},
      {"a trigger pulled", [](auto&, auto& pad) { pad.queueAxis(GamepadAxis::RightTrigger, 0.9f); },
       DeviceKind::Gamepad},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Without a new world, the kind left by an earlier row could pass for the result of this one.
    // The pad is added again after it for the same reason.
    freshWorld();
    engine::Gamepad& pad = input().addGamepad(7, "Pad");
    // Gives the plugging in a frame of its own; the "nothing" row then shows that adding a pad is
    // not a use.
    step();
    r.act(input(), pad);
    step();
    EXPECT_EQ(input().lastUsedKind(), r.kind);
  }
}

TEST_F(DeviceTest, HoldingAPadStickIsOneUseAndAKeyPressedLaterWins) {
  engine::Gamepad& pad = input().addGamepad(7, "Pad");
  pad.queueAxis(GamepadAxis::LeftX, 1);
  step();
  EXPECT_TRUE(pad.wasUsedThisFrame());
  step();
  EXPECT_FALSE(pad.wasUsedThisFrame()) << "a stick held still is not pushed again";
  input().keyboard()->queueKey(Key::J, true);
  step();
  EXPECT_EQ(input().lastUsedKind(), engine::DeviceKind::Keyboard);
  // Letting the stick go and pushing it again is a new use.
  pad.queueAxis(GamepadAxis::LeftX, 0);
  // Lets the stick rest for a frame, so that the push to -1 starts from rest and not from the old
  // push to 1.
  step();
  pad.queueAxis(GamepadAxis::LeftX, -1);
  step();
  EXPECT_EQ(input().lastUsedKind(), engine::DeviceKind::Gamepad);
}

TEST_F(DeviceTest, SticksHaveARadialDeadZoneAndValuesAreClamped) {
  engine::Gamepad& pad = input().addGamepad(1, "Pad");
  // The dead zone is measured on the length of the stick vector, not per axis: (0.1, 0.05) is
  // about 0.112 long, below the 0.125 where it ends.
  pad.queueAxis(GamepadAxis::LeftX, 0.1f);
  pad.queueAxis(GamepadAxis::LeftY, 0.05f);
  pad.queueAxis(GamepadAxis::RightY, 3);  // out of range
  pad.queueAxis(GamepadAxis::LeftTrigger, -1);
  step();
  EXPECT_EQ(pad.leftStick(), Vector2(0, 0)) << "resting drift reads as rest";
  EXPECT_EQ(pad.rightStick(), Vector2(0, 1));
  EXPECT_EQ(pad.leftTrigger(), 0);
  pad.queueAxis(GamepadAxis::LeftX, -0.6f);
  // An axis keeps its last value, so the 0.05 from before must be cleared or it would add to the
  // length of the stick vector.
  pad.queueAxis(GamepadAxis::LeftY, 0);
  step();
  Vector2 s = pad.leftStick();
  EXPECT_LT(s.x, 0);
  // Past the dead zone the value is rescaled to start from 0: (0.6 - 0.125) / 0.8 is about 0.594.
  // The full value is reached at 0.125 + 0.8 = 0.925, before the end of the stick's travel.
  EXPECT_NEAR(s.x, -(0.6f - 0.125f) / 0.8f, 1e-4f);
  pad.queueButton(GamepadButton::DpadUp, true);
  pad.queueButton(GamepadButton::DpadLeft, true);
  step();
  // A diagonal is not shortened to length 1; each axis stays at a full step.
  EXPECT_EQ(pad.dpad(), Vector2(-1, 1));
}

TEST_F(DeviceTest, DevicesBelongToTheirWorld) {
  // current() is asked for in each statement instead of being kept in a reference, because the
  // reset below replaces the world the keyboard belongs to.
  engine::Keyboard::current()->queueKey(Key::A, true);
  step();
  EXPECT_TRUE(engine::Keyboard::current()->isPressed(Key::A));
  engine::World::reset();
  EXPECT_FALSE(engine::Keyboard::current()->isPressed(Key::A)) << "a fresh world starts with fresh devices";
}

}  // namespace
