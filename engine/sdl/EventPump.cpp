#include "engine/sdl/EventPump.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/sdl/Window.hpp"

namespace engine::sdl {

Key keyFromScancode(SDL_Scancode c) {
  if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (c - SDL_SCANCODE_A));
  // SDL puts 1..9 before 0; the engine counts from 0.
  if (c >= SDL_SCANCODE_1 && c <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Digit1) + (c - SDL_SCANCODE_1));
  if (c == SDL_SCANCODE_0) return Key::Digit0;
  if (c >= SDL_SCANCODE_F1 && c <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (c - SDL_SCANCODE_F1));
  switch (c) {
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    case SDL_SCANCODE_GRAVE: return Key::Backquote;
    case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
    case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
    case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
    default: return Key::None;
  }
}

namespace {
bool padButton(Uint8 b, GamepadButton& out) {
  switch (b) {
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
  float v = raw < 0 ? raw / 32768.0f : raw / 32767.0f;
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: pad.queueAxis(GamepadAxis::LeftX, v); break;
    case SDL_CONTROLLER_AXIS_LEFTY: pad.queueAxis(GamepadAxis::LeftY, -v); break;
    case SDL_CONTROLLER_AXIS_RIGHTX: pad.queueAxis(GamepadAxis::RightX, v); break;
    case SDL_CONTROLLER_AXIS_RIGHTY: pad.queueAxis(GamepadAxis::RightY, -v); break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: pad.queueAxis(GamepadAxis::LeftTrigger, v < 0 ? 0 : v); break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: pad.queueAxis(GamepadAxis::RightTrigger, v < 0 ? 0 : v); break;
    default: break;
  }
}
}  // namespace

EventPump::EventPump(Window* window) : window_(window) {}

EventPump::~EventPump() {
  for (auto& [id, pad] : pads_)
    if (pad) SDL_GameControllerClose(pad);
}

Vector2 EventPump::mousePixels(int x, int y) const {
  float sx = window_ ? window_->pixelsPerPointX() : 1.0f;
  float sy = window_ ? window_->pixelsPerPointY() : 1.0f;
  return {static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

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
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);  // already open (added at start and by event)
    return;
  }
  pads_[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  InputSystem::current().addGamepad(static_cast<int>(id), name ? name : "Game pad");
  Log::info(std::string("Input: game pad connected: ") + (name ? name : "unnamed"));
}

void EventPump::padRemoved(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  InputSystem::current().removeGamepad(static_cast<int>(id));
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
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
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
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
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      Mouse* m = input.mouse();
      if (!m) break;
      MouseButton b;
      if (e.button.button == SDL_BUTTON_LEFT) b = MouseButton::Left;
      else if (e.button.button == SDL_BUTTON_RIGHT) b = MouseButton::Right;
      else if (e.button.button == SDL_BUTTON_MIDDLE) b = MouseButton::Middle;
      else break;
      m->queueMove(mousePixels(e.button.x, e.button.y));
      m->queueButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      if (Mouse* m = input.mouse()) {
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
        if (e.type == SDL_FINGERMOTION) {
          t->queueTouch(it->second, TouchPhase::Moved, p);
        } else {
          t->queueTouch(it->second, TouchPhase::Ended, p);
          fingers_.erase(it);
        }
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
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
