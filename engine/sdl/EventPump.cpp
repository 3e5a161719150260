/*
 * Drains SDL's event queue and turns each event into a flag in the caller's Result, a change of
 * the application's focus, or a queued change on one of the current world's input devices. pump()
 * polls until the queue is empty and passes each event to handle(), which does the sorting.
 * padAdded() registers a pad under SDL's joystick instance id, the same id by which button and
 * axis events look it up later. Open pads, finger ids and the two window flags outlive a call,
 * because later events are read against them.
 */
#include "engine/sdl/EventPump.hpp"

#include <SDL.h>

#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/Application.hpp"
#include "engine/sdl/Keys.hpp"
#include "engine/sdl/Window.hpp"

namespace engine::sdl {

namespace {
// False means the button has no engine counterpart and `out` was left unset, so callers must check
// before reading it.
bool padButton(Uint8 b, GamepadButton& out) {
  switch (b) {
    // SDL names the face buttons after the Xbox layout, with A at the bottom; the engine names
    // them by place.
    case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::South; return true;
    case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::East; return true;
    case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::West; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::North; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = GamepadButton::LeftStickPress; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = GamepadButton::RightStickPress; return true;
    case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Select; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DpadRight; return true;
    default: return false;
  }
}

void padAxis(Gamepad& pad, Uint8 axis, Sint16 raw) {
  // Sint16 reaches one step further below zero than above, so each side has its own divisor:
  // -32768 gives exactly -1 and 32767 exactly 1.
  float v = raw < 0 ? raw / 32768.0f : raw / 32767.0f;
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: pad.queueAxis(GamepadAxis::LeftX, v); break;
    // SDL's stick Y grows downwards. A stick pushed fully up reads -32768, becomes -1 here and is
    // queued as 1.
    case SDL_CONTROLLER_AXIS_LEFTY: pad.queueAxis(GamepadAxis::LeftY, -v); break;
    case SDL_CONTROLLER_AXIS_RIGHTX: pad.queueAxis(GamepadAxis::RightX, v); break;
    case SDL_CONTROLLER_AXIS_RIGHTY: pad.queueAxis(GamepadAxis::RightY, -v); break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: pad.queueAxis(GamepadAxis::LeftTrigger, v < 0 ? 0 : v); break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: pad.queueAxis(GamepadAxis::RightTrigger, v < 0 ? 0 : v); break;
    default: break;
  }
}
}  // namespace

// Owns the handles: each one stored here is closed once, by padRemoved() or by the pump's
// destructor.
struct EventPump::Pads {
  std::map<SDL_JoystickID, SDL_GameController*> open;
};

EventPump::EventPump(Window* window) : window_(window), pads_(std::make_unique<Pads>()) {}

// Defined here rather than in the header because unique_ptr can only delete Pads where the struct
// is complete.
EventPump::~EventPump() {
  // The controllers have to be closed while their subsystem still runs, hence before the quit
  // below.
  for (auto& [id, pad] : pads_->open)
    if (pad) SDL_GameControllerClose(pad);
  pads_->open.clear();
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool EventPump::startPads(std::string& error) {
  // A repeated call must not start the subsystem again: the destructor quits it just once.
  if (padsStarted_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    error = SDL_GetError();
    return false;
  }
  padsStarted_ = true;
  openConnectedPads();
  return true;
}

Vector2 EventPump::mousePixels(int x, int y) const {
  float sx = window_ ? window_->pixelsPerPointX() : 1.0f;
  float sy = window_ ? window_->pixelsPerPointY() : 1.0f;
  // With a factor of 2 and a screen 1200 pixels high, the point (100, 50) becomes (200, 1100).
  return {static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

// Flags are only ever raised while draining, so several resizes give one `resized`, and focusLost
// and focusGained can both be set without telling which came last.
EventPump::Result EventPump::pump() {
  Result r;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, r);
  return r;
}

void EventPump::openConnectedPads() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) padAdded(i);
}

void EventPump::padAdded(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::warning(std::string("Input: cannot open the game pad: ") + SDL_GetError());
    return;
  }
  // Device indices shift as pads come and go, while the instance id stays with a pad until it is
  // unplugged, so the map is keyed by the id.
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_->open.count(id)) {
    SDL_GameControllerClose(pad);  // already open (added at start and by event)
    return;
  }
  pads_->open[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  InputSystem::current().addGamepad(static_cast<int>(id), name ? name : "Game pad");
  Log::info(std::string("Input: game pad connected: ") + (name ? name : "unnamed"));
}

void EventPump::padRemoved(int32_t id) {
  auto it = pads_->open.find(id);
  // An id is unknown here when padAdded() could not open that pad.
  if (it == pads_->open.end()) return;
  InputSystem::current().removeGamepad(static_cast<int>(id));
  SDL_GameControllerClose(it->second);
  pads_->open.erase(it);
  Log::info("Input: game pad disconnected");
}

void EventPump::handle(const SDL_Event& e, Result& r) {
  InputSystem& input = InputSystem::current();
  switch (e.type) {
    case SDL_QUIT:
      r.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) r.resized = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) r.focusGained = true;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimized_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
        default: break;
      }
      // Restoring a minimised window is not enough by itself: after focus lost, minimised,
      // restored, focused_ is still false until the focus event arrives. Comparing with the
      // application's value keeps repeated events from being reported or logged again.
      if (Application::isFocused() != (focused_ && !minimized_)) {
        Application::setFocused(focused_ && !minimized_);
        Log::info(Application::isFocused() ? "Window: the player is back" : "Window: the player went away");
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        r.focusLost = true;
        // Keys let go while the window is away would stay held forever.
        if (Keyboard* k = input.keyboard())
          for (int i = 1; i < kKeyCount; ++i)
            if (k->isPressed(static_cast<Key>(i))) k->queueKey(static_cast<Key>(i), false);
        if (Mouse* m = input.mouse())
          for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
            if (m->button(b).pressed) m->queueButton(b, false);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      // Repeats are ignored, so holding the key toggles once. There is no break, so F11 and F12
      // also go on to the key lookup below.
      if (down && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11) r.toggleFullscreen = true;
      if (down && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F12) r.screenshot = true;
      if (e.key.repeat) break;
      Key k = keyFromScancode(e.key.keysym.scancode);
      if (k != Key::None)
        if (Keyboard* kb = input.keyboard()) kb->queueKey(k, down);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as fingers
      if (Mouse* m = input.mouse()) m->queueMove(mousePixels(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also makes mouse events out of touches; letting them through would count one tap
      // twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      Mouse* m = input.mouse();
      if (!m) break;
      MouseButton b;
      if (e.button.button == SDL_BUTTON_LEFT) b = MouseButton::Left;
      else if (e.button.button == SDL_BUTTON_RIGHT) b = MouseButton::Right;
      else if (e.button.button == SDL_BUTTON_MIDDLE) b = MouseButton::Middle;
      else break;
      // The move goes first so that the press lands where the click happened, even if no motion
      // event came before it.
      m->queueMove(mousePixels(e.button.x, e.button.y));
      m->queueButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      if (Mouse* m = input.mouse()) {
        // A flipped wheel reports its values reversed: -1.5 is queued as 1.5.
        float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        m->queueScroll({e.wheel.preciseX * dir, e.wheel.preciseY * dir});
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      input.setTouchscreenPresent(true);
      Touchscreen* t = input.touchscreen();
      if (!t) break;
      Vector2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                (1.0f - e.tfinger.y) * static_cast<float>(Screen::height())};
      auto it = fingers_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        if (it == fingers_.end()) {
          // Ids count up from past the one the mouse plays when it acts as a touch.
          if (nextFinger_ <= InputSystem::kMouseTouchId || nextFinger_ > 1000000) nextFinger_ = InputSystem::kMouseTouchId + 1;
          int id = nextFinger_++;
          it = fingers_.emplace(e.tfinger.fingerId, id).first;
        }
        t->queueTouch(it->second, TouchPhase::Began, p);
      } else if (it != fingers_.end()) {
        // Moves and lifts count only for a finger whose touch-down was seen.
        if (e.type == SDL_FINGERMOTION) {
          t->queueTouch(it->second, TouchPhase::Moved, p);
        } else {
          t->queueTouch(it->second, TouchPhase::Ended, p);
          // Forgetting the finger gives its next touch a new id, even if SDL uses the same finger
          // id again.
          fingers_.erase(it);
        }
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added pad `which` is a device index; for a removed one, below, it is the instance
      // id.
      padAdded(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      padRemoved(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton b;
      if (!padButton(e.cbutton.button, b)) break;
      if (Gamepad* pad = input.gamepadByPlatformId(e.cbutton.which)) pad->queueButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (Gamepad* pad = input.gamepadByPlatformId(e.caxis.which)) padAxis(*pad, e.caxis.axis, e.caxis.value);
      break;
    default:
      break;
  }
}

}  // namespace engine::sdl
