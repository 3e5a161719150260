// A game pad (plugged in and out while the game runs): four face buttons,
// shoulders, start and select, the d-pad, two sticks and two triggers.
// Sticks read -1..1 with y up and a radial dead zone; triggers read 0..1.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/input/InputDevice.hpp"

namespace engine {

enum class GamepadButton {
  South, East, West, North,
  LeftShoulder, RightShoulder, LeftStickPress, RightStickPress,
  Start, Select,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class Gamepad : public InputDevice {
 public:
  // Stick values below this length read 0; above the maximum they read 1.
  static constexpr float kDeadZoneMin = 0.125f;
  static constexpr float kDeadZoneMax = 0.925f;
  static constexpr float kTriggerPressPoint = 0.5f;

  Gamepad(int id, std::string name) : InputDevice(DeviceKind::Gamepad, id, std::move(name)) { pending_.reserve(kQueueRoom); }
  // The pad used last (or plugged in last), or null when none is connected.
  static Gamepad* current();
  // Every connected pad, in the order they were plugged in.
  static std::vector<Gamepad*> all();

  const ButtonControl& button(GamepadButton b) const { return buttons_[static_cast<size_t>(b)]; }
  const ButtonControl& buttonSouth() const { return button(GamepadButton::South); }
  const ButtonControl& buttonEast() const { return button(GamepadButton::East); }
  const ButtonControl& buttonWest() const { return button(GamepadButton::West); }
  const ButtonControl& buttonNorth() const { return button(GamepadButton::North); }
  Vector2 leftStick() const { return deadZoned(rawStick(0)); }
  Vector2 rightStick() const { return deadZoned(rawStick(1)); }
  // The d-pad as a vector (right - left, up - down).
  Vector2 dpad() const;
  float leftTrigger() const { return axes_[static_cast<size_t>(GamepadAxis::LeftTrigger)]; }
  float rightTrigger() const { return axes_[static_cast<size_t>(GamepadAxis::RightTrigger)]; }
  float axis(GamepadAxis a) const { return axes_[static_cast<size_t>(a)]; }
  // The player did something with the pad this frame: a button went down,
  // or a stick or trigger was pushed past half way (resting drift is not use).
  bool wasUsedThisFrame() const { return used_; }

  // Feeding: applied at the next frame start. Axis values with y up (SDL
  // reports y down: negate it) in -1..1, triggers 0..1; values are clamped.
  void queueButton(GamepadButton b, bool down);
  void queueAxis(GamepadAxis a, float value);

  // For the input system.
  void applyFrame(double now);
  void releaseAll();
  static Vector2 deadZoned(Vector2 raw);

 private:
  Vector2 rawStick(int which) const;
  struct Event {
    bool isAxis;
    int index;
    float value;
  };
  std::array<ButtonControl, static_cast<size_t>(GamepadButton::Count)> buttons_{};
  std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes_{};
  std::vector<Event> pending_;
  bool used_ = false;
};

}  // namespace engine
