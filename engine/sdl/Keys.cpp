/*
 * Maps an SDL scancode to the engine's key. Letters, the digits 1 to 9 and F1 to F12 are converted
 * by their offset from the first of the run, so each run must be consecutive and in the same order
 * in Key. The other keys are matched one by one, and a scancode that is not listed gives
 * Key::None.
 */
#include "engine/sdl/Keys.hpp"

namespace engine::sdl {

Key keyFromScancode(SDL_Scancode c) {
  // C lies two past A in SDL's numbering, so it becomes the value two past Key::A.
  if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (c - SDL_SCANCODE_A));
  // SDL puts 1..9 before 0; the engine counts from 0.
  if (c >= SDL_SCANCODE_1 && c <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Digit1) + (c - SDL_SCANCODE_1));
  // SDL's 0 comes right after 9; the offset rule above would put it nine past Digit1, beyond
  // Digit9.
  if (c == SDL_SCANCODE_0) return Key::Digit0;
  if (c >= SDL_SCANCODE_F1 && c <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (c - SDL_SCANCODE_F1));
  switch (c) {
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    // Both Enter keys give one value, so callers cannot tell them apart, while left and right
    // Shift, Ctrl and Alt stay distinct.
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

}  // namespace engine::sdl
