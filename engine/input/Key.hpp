// The keys the game reads, with the control names action maps use in paths
// ("<Keyboard>/w", "<Keyboard>/space", "<Keyboard>/upArrow", ...).
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class Key {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Minus, Equals, Comma, Period, Slash, Backquote, Semicolon, Quote, LeftBracket, RightBracket, Backslash,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "a".."z", "0".."9" (also "digit0"), "space", "enter", "escape", "upArrow",
// "leftShift", "f1", ...; case does not matter. Key::None when unknown.
Key keyFromName(std::string_view name);
// The canonical control name ("w", "space", "upArrow", "f11").
std::string keyName(Key key);

}  // namespace engine
