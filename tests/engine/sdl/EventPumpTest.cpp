/*
 * Checks the way from SDL events to the engine's input: EventPump turns an event into queued input
 * and into flags for the main loop, and the next step() makes the input visible. Most tests build
 * events by hand and pass them to the pump, which needs no window. The pad tests go through SDL's
 * virtual joysticks and the real event queue instead. The last ones cover who holds SDL's game
 * controller subsystem and which video drivers a window refuses.
 */
#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/core/Screen.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/Application.hpp"
#include "engine/sdl/EventPump.hpp"
#include "engine/sdl/SdlServices.hpp"
#include "engine/sdl/Keys.hpp"
#include "engine/sdl/VirtualPad.hpp"
#include "engine/sdl/Window.hpp"
#include "tests/support/EngineTest.hpp"

namespace {

using engine::Key;
using engine::sdl::EventPump;

// Each test gets a fresh pump, so held keys, fingers and focus do not carry over from one to the
// next inside it.
class EventPumpTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Finger positions are fractions of the screen and y is turned over, so the expected numbers
    // below depend on 400 by 200.
    engine::Screen::setSize(400, 200);
  }
  engine::InputSystem& input() { return engine::InputSystem::current(); }
  // Starts from an empty Result, so the flags returned belong to this one event. Key and mouse
  // state changes at the next step(), not here.
  EventPump::Result feed(const SDL_Event& e) {
    EventPump::Result r;
    pump.handle(e, r);
    return r;
  }
  // Fills in the scancode and leaves the key symbol at zero, so the pump has to go by the key's
  // position and not its letter.
  SDL_Event key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  // x and y are SDL's touch fractions from 0 to 1, with 0 at the top.
  SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  EventPump pump;
};

TEST(KeysFromScancodes, TheGameKeysMapByPosition) {
  // Several scancodes may share a key, as both Enter keys do. Keys the engine has no name for must
  // give None.
  struct Case {
    SDL_Scancode code;
    Key key;
  } cases[] = {
      {SDL_SCANCODE_A, Key::A}, {SDL_SCANCODE_D, Key::D}, {SDL_SCANCODE_J, Key::J}, {SDL_SCANCODE_K, Key::K},
      {SDL_SCANCODE_W, Key::W}, {SDL_SCANCODE_S, Key::S}, {SDL_SCANCODE_Z, Key::Z}, {SDL_SCANCODE_SPACE, Key::Space},
      {SDL_SCANCODE_UP, Key::UpArrow}, {SDL_SCANCODE_DOWN, Key::DownArrow}, {SDL_SCANCODE_LEFT, Key::LeftArrow},
      {SDL_SCANCODE_RIGHT, Key::RightArrow}, {SDL_SCANCODE_0, Key::Digit0}, {SDL_SCANCODE_1, Key::Digit1},
      {SDL_SCANCODE_9, Key::Digit9}, {SDL_SCANCODE_F1, Key::F1}, {SDL_SCANCODE_F12, Key::F12},
      {SDL_SCANCODE_RETURN, Key::Enter}, {SDL_SCANCODE_KP_ENTER, Key::Enter}, {SDL_SCANCODE_ESCAPE, Key::Escape},
      {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_RALT, Key::RightAlt}, {SDL_SCANCODE_GRAVE, Key::Backquote},
      {SDL_SCANCODE_F13, Key::None}, {SDL_SCANCODE_UNKNOWN, Key::None},
  };
  // Names are compared in place of the enum values so that a failure can be read.
  for (const Case& c : cases)
    EXPECT_EQ(engine::keyName(engine::sdl::keyFromScancode(c.code)), engine::keyName(c.key)) << SDL_GetScancodeName(c.code);
}

TEST_F(EventPumpTest, KeysAreHeldFromDownToUpAndRepeatsAreNotPresses) {
  feed(key(SDL_SCANCODE_D, true));
  step();
  auto* kb = input().keyboard();
  ASSERT_NE(kb, nullptr);
  EXPECT_TRUE(kb->isPressed(Key::D));
  EXPECT_TRUE(kb->wasPressedThisFrame(Key::D));
  // A repeat must leave the key held without counting as a new press, or holding a key would
  // trigger its action again and again.
  feed(key(SDL_SCANCODE_D, true, true));
  step();
  EXPECT_TRUE(kb->isPressed(Key::D));
  EXPECT_FALSE(kb->wasPressedThisFrame(Key::D));
  feed(key(SDL_SCANCODE_D, false));
  step();
  EXPECT_FALSE(kb->isPressed(Key::D));
  EXPECT_TRUE(kb->wasReleasedThisFrame(Key::D));
}

TEST_F(EventPumpTest, WindowKeysAndEventsAreReported) {
  // F11 and F12 are read from the Result straight after feed(), without a step, because they are
  // meant for the loop around the game.
  EXPECT_TRUE(feed(key(SDL_SCANCODE_F11, true)).toggleFullscreen);
  EXPECT_FALSE(feed(key(SDL_SCANCODE_F11, true, true)).toggleFullscreen) << "holding F11 toggles once";
  EXPECT_TRUE(feed(key(SDL_SCANCODE_F12, true)).screenshot);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(feed(quit).quit);
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  EXPECT_TRUE(feed(resize).resized);
}

TEST_F(EventPumpTest, LosingFocusLetsGoOfHeldKeysAndButtons) {
  // A key and a mouse button are both down when the focus goes. Their release events may go to
  // another window, so the pump has to let go of them itself.
  feed(key(SDL_SCANCODE_A, true));
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 10;
  down.button.y = 10;
  feed(down);
  step();
  ASSERT_TRUE(input().keyboard()->isPressed(Key::A));
  SDL_Event away{};
  away.type = SDL_WINDOWEVENT;
  away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  const engine::sdl::EventPump::Result lost = feed(away);
  EXPECT_TRUE(lost.focusLost) << "the loop holds the sound on it";
  EXPECT_FALSE(lost.focusGained);
  step();
  EXPECT_FALSE(input().keyboard()->isPressed(Key::A));
  // No button-up event was fed, so the release can only come from the lost focus.
  EXPECT_FALSE(input().mouse()->leftButton().pressed);
  SDL_Event back{};
  back.type = SDL_WINDOWEVENT;
  back.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  const engine::sdl::EventPump::Result gained = feed(back);
  EXPECT_TRUE(gained.focusGained);
  EXPECT_FALSE(gained.focusLost);
}

// The game is told the player went away when its window loses the focus or
// is minimised, and only comes back when both are undone.
TEST_F(EventPumpTest, TheWindowsFocusAndMinimisingReachTheApplication) {
  // Each row is one window event and the focus expected after it, given all the rows before it.
  struct Row {
    Uint8 event;
    bool focusedAfter;
  };
  // Focus and minimising are remembered apart. The first RESTORED gives true because the focus
  // came back while the window was minimised; the second gives false because FOCUS_LOST came just
  // before it. HIDDEN and SHOWN act as a pair in the same way.
  const Row rows[] = {
      {SDL_WINDOWEVENT_FOCUS_LOST, false}, {SDL_WINDOWEVENT_FOCUS_GAINED, true},
      {SDL_WINDOWEVENT_MINIMIZED, false},  {SDL_WINDOWEVENT_FOCUS_GAINED, false},  // still minimised
      {SDL_WINDOWEVENT_RESTORED, true},    {SDL_WINDOWEVENT_HIDDEN, false},
      {SDL_WINDOWEVENT_SHOWN, true},       {SDL_WINDOWEVENT_FOCUS_LOST, false},
      {SDL_WINDOWEVENT_RESTORED, false},  // restored, but another window has the focus
      {SDL_WINDOWEVENT_FOCUS_GAINED, true}, {SDL_WINDOWEVENT_SIZE_CHANGED, true},
  };
  EXPECT_TRUE(engine::Application::isFocused());
  int i = 0;
  // The rows build on one another, so they can't be reordered. The trace number tells which one
  // failed.
  for (const Row& r : rows) {
    SCOPED_TRACE(i++);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = r.event;
    feed(e);
    EXPECT_EQ(engine::Application::isFocused(), r.focusedAfter);
  }
}

TEST_F(EventPumpTest, TheMouseCountsPixelsFromTheBottomLeft) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 30;
  move.motion.y = 10;  // SDL counts from the top
  feed(move);
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  // The button event brings its own position, and it replaces the one from the move: 200 - 150 =
  // 50 from the bottom.
  down.button.button = SDL_BUTTON_RIGHT;
  down.button.x = 50;
  down.button.y = 150;
  feed(down);
  step();
  auto* m = input().mouse();
  EXPECT_EQ(m->position(), (engine::Vector2{50, 50}));
  EXPECT_TRUE(m->rightButton().pressed);
  EXPECT_FALSE(m->leftButton().pressed);
  // Mouse events SDL makes up from touches are not the mouse.
  SDL_Event fake{};
  // If this event were taken, the mouse would jump to x 300 and a single touch would act twice.
  fake.type = SDL_MOUSEMOTION;
  fake.motion.which = SDL_TOUCH_MOUSEID;
  fake.motion.x = 300;
  fake.motion.y = 0;
  feed(fake);
  step();
  EXPECT_EQ(m->position(), (engine::Vector2{50, 50}));
}

TEST_F(EventPumpTest, FingersTakeSlotsInOrderWithSmallIds) {
  // The fraction 0.25, 0.5 becomes (100, 100) on this screen. The second finger's y of 0 is the
  // top edge, so it lands at 200.
  feed(finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.5f));
  feed(finger(SDL_FINGERDOWN, 42, 0.75f, 0.0f));
  step();
  auto* touch = input().touchscreen();
  ASSERT_NE(touch, nullptr) << "a touch event makes the touch screen appear";
  const auto& a = touch->touch(0);
  const auto& b = touch->touch(1);
  EXPECT_EQ(a.phase, engine::TouchPhase::Began);
  EXPECT_EQ(a.position, (engine::Vector2{100, 100}));
  EXPECT_EQ(b.position, (engine::Vector2{300, 200}));
  EXPECT_NE(a.touchId, b.touchId);
  // The mouse has a touch id of its own, and a finger that shared it could not be told from the
  // mouse.
  EXPECT_NE(a.touchId, engine::InputSystem::kMouseTouchId);
  EXPECT_NE(b.touchId, engine::InputSystem::kMouseTouchId);
  EXPECT_GT(a.touchId, 0);

  // The same SDL finger id must find its slot again. Finger 555 has no slot, and its motion must
  // not open one, which touch(2) shows below.
  feed(finger(SDL_FINGERMOTION, 987654321, 0.5f, 0.5f));
  feed(finger(SDL_FINGERUP, 42, 0.75f, 0.0f));
  feed(finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f));  // a finger never seen going down
  step();
  EXPECT_EQ(touch->touch(0).phase, engine::TouchPhase::Moved);
  EXPECT_EQ(touch->touch(0).position, (engine::Vector2{200, 100}));
  EXPECT_EQ(touch->touch(1).phase, engine::TouchPhase::Ended);
  // Ended lasts for one frame, then the slot is free again.
  step();
  EXPECT_EQ(touch->touch(1).phase, engine::TouchPhase::None);
  EXPECT_EQ(touch->touch(2).phase, engine::TouchPhase::None);
}

// A virtual pad: SDL's joystick layer without hardware or a display.
TEST_F(EventPumpTest, GamePadsArePluggedInAndOutWhileTheGameRuns) {
#if defined(__EMSCRIPTEN__)
  // The browser build reads pads through the page (navigator.getGamepads).
  if (!engine::sdl::inBrowserPage()) {
    std::string error;
    EXPECT_FALSE(pump.startPads(error));
    EXPECT_NE(error.find("browser page"), std::string::npos) << error;
    GTEST_SKIP() << "no browser page under node: pads refused with a reason instead";
  }
#endif
  // The test starts the subsystem itself, because a virtual joystick can be attached only while it
  // runs.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test pad";
  int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  // The instance id stays with this pad, while the device index is just its place in the current
  // list. The engine looks pads up by the instance id.
  SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(index);
  // The test's own handle, needed to set buttons and axes on the virtual pad.
  SDL_Joystick* raw = SDL_JoystickOpen(index);
  ASSERT_NE(raw, nullptr);

  // Works off the waiting events first, so the pad is already attached and the queue read when
  // pads are started.
  pump.pump();
  std::string error;
  ASSERT_TRUE(pump.startPads(error)) << error;
  step();
  engine::Gamepad* pad = input().gamepadByPlatformId(instance);
  ASSERT_NE(pad, nullptr) << "the pad arrives";

  SDL_JoystickSetVirtualButton(raw, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(raw, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // SDL: up is negative
  // Makes SDL take over the values set above, which the pump then reads as events.
  SDL_JoystickUpdate();
  pump.pump();
  step();
  EXPECT_TRUE(pad->buttonSouth().pressed);
  EXPECT_GT(pad->leftStick().y, 0.9f) << "up is positive in the game";

  // The handle is closed before the pad is detached, and the pump must notice the removal on its
  // next turn.
  SDL_JoystickClose(raw);
  SDL_JoystickDetachVirtual(index);
  pump.pump();
  step();
  EXPECT_EQ(input().gamepadByPlatformId(instance), nullptr) << "the pad is gone";
  // Pairs with the start at the top of the test.
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The software pad that scripts drive: its commands, written to a file the
// game reads at every frame, reach the engine's pad through SDL and the pump,
// and it can be pulled out and plugged in again.
TEST_F(EventPumpTest, AVirtualPadPlaysFromTheLinesWrittenToItsFile) {
#if defined(__EMSCRIPTEN__)
  if (!engine::sdl::inBrowserPage()) GTEST_SKIP() << "no browser page under node, so no pads to plug in";
#endif
  std::string error;
  ASSERT_TRUE(pump.startPads(error)) << error;
  const std::string path = testing_support::scratchPath("grendivar-virtual-pad").string();
  // The file exists before the pad opens it, and it stays open for writing through the whole test,
  // as a script would keep it.
  std::FILE* commands = std::fopen(path.c_str(), "w");
  ASSERT_NE(commands, nullptr);
  auto pad = engine::sdl::VirtualPad::open(path, error);
  ASSERT_NE(pad, nullptr) << error;
  // The order carries a command all the way in one frame: poll() reads the file into SDL, pump()
  // moves SDL's events to the engine, and step() makes them visible.
  auto frame = [&] {
    pad->poll();
    pump.pump();
    step();
  };
  frame();
  ASSERT_EQ(input().gamepads().size(), 1u) << "it arrives plugged in";
  auto write = [&](const char* lines) {
    std::fputs(lines, commands);
    // Without the flush the lines would sit in the C library's buffer and the pad would not see
    // them at its next poll.
    std::fflush(commands);
  };
  // The last line is no command and must not disturb the ones before it. Both axes are at full,
  // and limits of 0.6 leave room for a diagonal shortened to length one, about 0.707 on each axis.
  write("press a\naxis leftx 1\naxis lefty 1\nnonsense\n");
  frame();
  engine::Gamepad* p = input().gamepads().at(0);
  EXPECT_TRUE(p->buttonSouth().pressed);
  EXPECT_GT(p->leftStick().x, 0.6f);
  EXPECT_GT(p->leftStick().y, 0.6f) << "up is up";
  // The trigger value of 2 must end at 1, and the other trigger must stay at 0.
  write("release a\ntap start\naxis lefttrigger 2\n");
  frame();
  EXPECT_FALSE(p->buttonSouth().pressed);
  EXPECT_TRUE(p->button(engine::GamepadButton::Start).pressed);
  EXPECT_FLOAT_EQ(p->rightTrigger(), 0);
  EXPECT_GT(p->leftTrigger(), 0.99f) << "values are clamped to their range";
  frame();
  EXPECT_FALSE(p->button(engine::GamepadButton::Start).pressed) << "a tap lets go at the next frame";
  // A press while the pad is pulled out has nowhere to go and must do no harm.
  write("unplug\npress a\n");
  frame();
  EXPECT_TRUE(input().gamepads().empty());
  write("plug\npress b\n");
  frame();
  ASSERT_EQ(input().gamepads().size(), 1u);
  // The first frame brings the pad back, and this second one lets its button press through. The
  // pad is fetched again from the list, as the old pointer belongs to the one that was unplugged.
  frame();
  EXPECT_TRUE(input().gamepads().at(0)->buttonEast().pressed);
  // The pad is let go first, while its file still exists.
  pad.reset();
  std::fclose(commands);
  std::remove(path.c_str());
}

// The app starts pads through the pump and never calls SDL itself, so the
// pump must hand the subsystem back when it ends.
TEST(EventPumpPads, APumpThatStartedPadsLetsGoOfThemWhenItEnds) {
  // The subsystem's count belongs to the whole process, so a hold left by another test would make
  // the checks below mean nothing.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "another test holds the game controller subsystem";
#if defined(__EMSCRIPTEN__)
  if (!engine::sdl::inBrowserPage()) GTEST_SKIP() << "no browser page under node, so no pads to hold";
#endif
  {
    // The block ends the pump's life before the count is checked.
    EventPump pump;
    std::string error;
    ASSERT_TRUE(pump.startPads(error)) << error;
    // SDL counts starts, so if this call started the subsystem again, one release at the end would
    // leave it running and the check after the block would fail.
    ASSERT_TRUE(pump.startPads(error)) << "a second start is no second hold";
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  {
    EventPump idle;  // a pump that never started pads leaves the subsystem alone
  }
  // Now the test holds the subsystem, and a pump that did not start it must not take that hold
  // away.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  { EventPump idle; }
  EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(WindowDriver, AnOffscreenVideoDriverIsRefusedWithAReason) {
  EXPECT_TRUE(engine::sdl::Window::isOffscreenDriver("offscreen"));
  EXPECT_TRUE(engine::sdl::Window::isOffscreenDriver("dummy"));
  EXPECT_FALSE(engine::sdl::Window::isOffscreenDriver("x11"));
  EXPECT_FALSE(engine::sdl::Window::isOffscreenDriver("wayland"));
  // The hint makes SDL pick this driver when the window is opened, whatever the machine has.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  std::string error;
  auto w = engine::sdl::Window::open({}, error);
  // Reset before the checks, so a failure can't leave the driver set for later tests.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  EXPECT_EQ(w, nullptr);
  // The message must name the driver and also point to --headless, the option for running without
  // a window.
  EXPECT_NE(error.find("offscreen"), std::string::npos) << error;
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

}  // namespace
