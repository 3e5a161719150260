// Control paths as action maps name controls: "<Layout>/control[/part]".
//   <Keyboard>/w, /space, /upArrow, ... (the names of Key.hpp)
//   <Mouse>/leftButton, /rightButton, /middleButton, /position, /delta, /scroll
//   <Touchscreen>/press, /position (the primary touch), /primaryTouch/press,
//     /primaryTouch/position, /touch0/press ... /touch9/position
//   <Gamepad>/buttonSouth, /buttonEast, /buttonWest, /buttonNorth,
//     /leftShoulder, /rightShoulder, /leftStickPress, /rightStickPress,
//     /start, /select, /leftTrigger, /rightTrigger,
//     /leftStick, /rightStick, /dpad (2D), and their parts /up, /down,
//     /left, /right (0..1) and /x, /y (-1..1)
// Layout and control names ignore case.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/input/InputDevice.hpp"

namespace engine {

// A control's value: buttons and axes are floats (in v.x), sticks 2D vectors.
struct ControlValue {
  Vector2 v;
  bool isVector = false;
  float magnitude() const { return isVector ? v.magnitude() : (v.x < 0 ? -v.x : v.x); }
  float asFloat() const { return isVector ? v.magnitude() : v.x; }
  Vector2 asVector() const { return isVector ? v : Vector2{v.x, 0}; }
  bool operator==(const ControlValue& o) const { return v == o.v && isVector == o.isVector; }
};

class ControlPath {
 public:
  ControlPath() = default;
  // An unknown path gives an invalid ControlPath (see valid()).
  static ControlPath parse(std::string_view path);

  bool valid() const { return kind_ != Kind::Invalid; }
  const std::string& text() const { return text_; }
  DeviceKind deviceKind() const { return device_; }
  bool isVector() const;
  // The value on one device; false when the device is not of the layout.
  bool read(const InputDevice& device, ControlValue& out) const;

 private:
  enum class Kind { Invalid, Key, MouseButton, MousePosition, MouseDelta, MouseScroll, TouchPress, TouchPosition,
                    PadButton, PadStick, PadDpad, PadTrigger };
  enum class Part { Whole, Up, Down, Left, Right, X, Y };
  std::string text_;
  DeviceKind device_ = DeviceKind::Keyboard;
  Kind kind_ = Kind::Invalid;
  Part part_ = Part::Whole;
  int index_ = 0;  // key, button, stick (0 left, 1 right), touch slot (-1 primary), trigger
};

}  // namespace engine
