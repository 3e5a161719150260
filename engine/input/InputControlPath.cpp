/*
 * Parses text such as "<Gamepad>/leftStick/up" once into a device kind, control kind, index and
 * part, and then reads that control from a device without touching the text again. parse lowers
 * the case of the layout and control names and compares them with fixed lower-case ones. kind_
 * decides validity: until a control is recognised it stays Invalid, and read refuses such a path.
 */
#include "engine/input/InputControlPath.hpp"

#include <cctype>
#include <vector>

#include "engine/input/Gamepad.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/input/Touchscreen.hpp"

namespace engine {

namespace {
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
// Empty pieces are dropped, so the slash that starts "/leftStick/up" adds nothing and the result
// is "leftstick", "up". Doubled or trailing slashes are ignored in the same way.
std::vector<std::string> parts(std::string_view s) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= s.size()) {
    size_t slash = s.find('/', start);
    if (slash == std::string_view::npos) slash = s.size();
    if (slash > start) out.push_back(lower(s.substr(start, slash - start)));
    start = slash + 1;
  }
  return out;
}
// The four directions give a magnitude that is zero on the opposite side, while x and y keep their
// sign. For (-0.6, 0.3), left gives 0.6, right 0, up 0.3 and x -0.6. The case numbers are the
// values of ControlPath::Part.
float part(Vector2 v, int p) {
  switch (p) {
    case 1: return v.y > 0 ? v.y : 0;    // up
    case 2: return v.y < 0 ? -v.y : 0;   // down
    case 3: return v.x < 0 ? -v.x : 0;   // left
    case 4: return v.x > 0 ? v.x : 0;    // right
    case 5: return v.x;
    case 6: return v.y;
  }
  return 0;
}
}  // namespace

ControlPath ControlPath::parse(std::string_view path) {
  ControlPath c;
  // The text is stored before any check, so an invalid path still reports what was written.
  c.text_ = std::string(path);
  if (path.size() < 3 || path[0] != '<') return c;
  size_t close = path.find('>');
  if (close == std::string_view::npos) return c;
  std::string layout = lower(path.substr(1, close - 1));
  std::vector<std::string> ps = parts(path.substr(close + 1));
  if (ps.empty()) return c;
  // The position in names is cast straight to Part, so both must keep the same order. Index 0 is
  // Whole, which has no name, hence the start at 1.
  auto partOf = [](const std::string& s, Part& out) {
    static const char* names[] = {"", "up", "down", "left", "right", "x", "y"};
    for (int i = 1; i < 7; ++i)
      if (s == names[i]) {
        out = static_cast<Part>(i);
        return true;
      }
    return false;
  };
  if (layout == "keyboard" && ps.size() == 1) {
    Key k = keyFromName(ps[0]);
    if (k == Key::None) return c;
    c.device_ = DeviceKind::Keyboard;
    c.kind_ = Kind::Key;
    c.index_ = static_cast<int>(k);
  } else if (layout == "mouse" && ps.size() == 1) {
    // The device is set before the name is known. An unknown name leaves kind_ at Invalid, so the
    // path is still invalid.
    c.device_ = DeviceKind::Mouse;
    const std::string& n = ps[0];
    if (n == "leftbutton" || n == "press") { c.kind_ = Kind::MouseButton; c.index_ = 0; }
    else if (n == "rightbutton") { c.kind_ = Kind::MouseButton; c.index_ = 1; }
    else if (n == "middlebutton") { c.kind_ = Kind::MouseButton; c.index_ = 2; }
    else if (n == "position") c.kind_ = Kind::MousePosition;
    else if (n == "delta") c.kind_ = Kind::MouseDelta;
    else if (n == "scroll") c.kind_ = Kind::MouseScroll;
  } else if (layout == "touchscreen") {
    c.device_ = DeviceKind::Touchscreen;
    // -1 stands for the primary touch, whether it is named or left out as in
    // "<Touchscreen>/press". "touch3" gives slot 3, and i then points at the piece after it.
    int slot = -1;
    size_t i = 0;
    if (ps[0] == "primarytouch") {
      i = 1;
    } else if (ps[0].size() >= 6 && ps[0].compare(0, 5, "touch") == 0 && std::isdigit(static_cast<unsigned char>(ps[0][5]))) {
      slot = std::stoi(ps[0].substr(5));
      if (slot >= Touchscreen::kSlotCount) return c;
      i = 1;
    }
    // Exactly one piece must follow the optional touch name. This also keeps ps[i] in range when
    // the path ends at "primaryTouch".
    if (i + 1 != ps.size()) return c;
    c.index_ = slot;
    if (ps[i] == "press") c.kind_ = Kind::TouchPress;
    else if (ps[i] == "position") c.kind_ = Kind::TouchPosition;
  } else if (layout == "gamepad") {
    c.device_ = DeviceKind::Gamepad;
    const std::string& n = ps[0];
    static const std::pair<const char*, GamepadButton> buttons[] = {
        {"buttonsouth", GamepadButton::South},        {"buttoneast", GamepadButton::East},
        {"buttonwest", GamepadButton::West},          {"buttonnorth", GamepadButton::North},
        {"leftshoulder", GamepadButton::LeftShoulder}, {"rightshoulder", GamepadButton::RightShoulder},
        {"leftstickpress", GamepadButton::LeftStickPress}, {"rightstickpress", GamepadButton::RightStickPress},
        {"start", GamepadButton::Start},              {"select", GamepadButton::Select}};
    // Names are compared whole, so "leftstickpress" is a button and doesn't clash with "leftstick"
    // below.
    for (const auto& [name, b] : buttons)
      if (n == name && ps.size() == 1) {
        c.kind_ = Kind::PadButton;
        c.index_ = static_cast<int>(b);
      }
    if (n == "lefttrigger" || n == "righttrigger") {
      if (ps.size() != 1) return c;
      c.kind_ = Kind::PadTrigger;
      c.index_ = n == "lefttrigger" ? 0 : 1;
    } else if (n == "leftstick" || n == "rightstick" || n == "dpad") {
      if (ps.size() > 2) return c;
      // kind_ is set only after the part is accepted, so "leftStick/foo" returns while still
      // invalid.
      if (ps.size() == 2 && !partOf(ps[1], c.part_)) return c;
      c.kind_ = n == "dpad" ? Kind::PadDpad : Kind::PadStick;
      c.index_ = n == "rightstick" ? 1 : 0;
    }
  }
  return c;
}

// Naming a part turns a stick or dpad into a single float, so only whole controls count as
// vectors.
bool ControlPath::isVector() const {
  return part_ == Part::Whole && (kind_ == Kind::MousePosition || kind_ == Kind::MouseDelta || kind_ == Kind::MouseScroll ||
                                  kind_ == Kind::TouchPosition || kind_ == Kind::PadStick || kind_ == Kind::PadDpad);
}

// The kind test is what makes the static_casts below valid: device_ always names the class that
// kind_ belongs to. When it fails, out is left as the caller had it.
bool ControlPath::read(const InputDevice& device, ControlValue& out) const {
  if (!valid() || device.kind() != device_) return false;
  out = ControlValue{};
  // Set before the switch because the simple controls return from inside it.
  out.isVector = isVector();
  Vector2 v;
  switch (kind_) {
    case Kind::Invalid: return false;
    case Kind::Key: out.v.x = static_cast<const Keyboard&>(device).control(static_cast<Key>(index_)).value(); return true;
    case Kind::MouseButton:
      out.v.x = static_cast<const Mouse&>(device).button(static_cast<MouseButton>(index_)).value();
      return true;
    case Kind::MousePosition: out.v = static_cast<const Mouse&>(device).position(); return true;
    case Kind::MouseDelta: out.v = static_cast<const Mouse&>(device).delta(); return true;
    case Kind::MouseScroll: out.v = static_cast<const Mouse&>(device).scroll(); return true;
    case Kind::TouchPress:
    case Kind::TouchPosition: {
      const auto& ts = static_cast<const Touchscreen&>(device);
      // A negative index must go to primaryTouch; it isn't a slot that touch could take.
      const TouchControl& t = index_ < 0 ? ts.primaryTouch() : ts.touch(index_);
      if (kind_ == Kind::TouchPress) out.v.x = t.pressValue();
      else out.v = t.position;
      return true;
    }
    case Kind::PadButton:
      out.v.x = static_cast<const Gamepad&>(device).button(static_cast<GamepadButton>(index_)).value();
      return true;
    case Kind::PadTrigger: {
      const auto& g = static_cast<const Gamepad&>(device);
      out.v.x = index_ == 0 ? g.leftTrigger() : g.rightTrigger();
      return true;
    }
    case Kind::PadStick:
    case Kind::PadDpad: {
      const auto& g = static_cast<const Gamepad&>(device);
      v = kind_ == Kind::PadDpad ? g.dpad() : (index_ == 0 ? g.leftStick() : g.rightStick());
      // Only sticks and the dpad get here, since their part still has to be applied.
      break;
    }
  }
  // A part's value goes into x with y at 0, where asFloat and magnitude look when isVector is
  // false.
  if (part_ == Part::Whole) out.v = v;
  else out.v = {part(v, static_cast<int>(part_)), 0};
  return true;
}

}  // namespace engine
