/*
 * Translates between keys and their control names through one table indexed by the key's number;
 * lookup by name also accepts a few aliases and ignores case.
 */
#include "engine/input/Key.hpp"

#include <cctype>

namespace engine {

namespace {
// Must keep the exact order of enum Key: an entry out of place renames keys, and a missing one
// leaves a null pointer at the end.
const char* const kNames[kKeyCount] = {
    "none",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w",
    "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "enter", "escape", "tab", "backspace", "delete", "insert", "home", "end", "pageUp", "pageDown",
    "upArrow", "downArrow", "leftArrow", "rightArrow",
    "leftShift", "rightShift", "leftCtrl", "rightCtrl", "leftAlt", "rightAlt",
    "minus", "equals", "comma", "period", "slash", "backquote", "semicolon", "quote", "leftBracket", "rightBracket",
    "backslash",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because tolower is undefined for negative char values.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

// "digit7" gives '7' - '0' = 7, added to Digit0; this relies on the digits being consecutive in
// the enum.
Key keyFromName(std::string_view name) {
  if (name.size() == 6 && equalsIgnoreCase(name.substr(0, 5), "digit") && name[5] >= '0' && name[5] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (name[5] - '0'));
  if (equalsIgnoreCase(name, "return")) return Key::Enter;
  if (equalsIgnoreCase(name, "esc")) return Key::Escape;
  for (int i = 1; i < kKeyCount; ++i)
    if (equalsIgnoreCase(name, kNames[i])) return static_cast<Key>(i);
  return Key::None;
}

std::string keyName(Key key) {
  int i = static_cast<int>(key);
  // Key::Count and values outside the enum read as "none".
  return (i >= 0 && i < kKeyCount) ? kNames[i] : "none";
}

}  // namespace engine
