// Keyboard, mouse and game pad: their frame step and their feeding.
#include <algorithm>
#include <cmath>

#include "engine/input/Gamepad.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"

namespace engine {

const char* InputDevice::layout() const {
  switch (kind_) {
    case DeviceKind::Keyboard: return "Keyboard";
    case DeviceKind::Mouse: return "Mouse";
    case DeviceKind::Touchscreen: return "Touchscreen";
    case DeviceKind::Gamepad: return "Gamepad";
  }
  return "";
}

// --- keyboard -------------------------------------------------------------------

Keyboard* Keyboard::current() { return InputSystem::current().keyboard(); }

// An index out of range falls back to slot 0, which applyFrame never feeds, so callers get a valid
// reference without a check of their own.
const ButtonControl& Keyboard::control(Key key) const {
  int i = static_cast<int>(key);
  return keys_[static_cast<size_t>(i >= 0 && i < kKeyCount ? i : 0)];
}

bool Keyboard::anyKeyPressed() const {
  for (int i = 1; i < kKeyCount; ++i)
    if (keys_[static_cast<size_t>(i)].pressed) return true;
  return false;
}

// beginFrame runs on each key before the queue is applied, so the changes set below belong to the
// new frame.
void Keyboard::applyFrame(double now) {
  for (ButtonControl& k : keys_) k.beginFrame();
  for (const auto& [key, down] : pending_) {
    int i = static_cast<int>(key);
    // Key index 0 is skipped along with out-of-range values, which keeps the fallback slot of
    // control() untouched.
    if (i <= 0 || i >= kKeyCount) continue;
    keys_[static_cast<size_t>(i)].set(down);
    lastUpdate_ = now;
  }
  pending_.clear();
}

// Only queues the releases: the keys still read as pressed until the next applyFrame goes through
// the queue.
void Keyboard::releaseAll() {
  for (int i = 1; i < kKeyCount; ++i)
    if (keys_[static_cast<size_t>(i)].pressed) queueKey(static_cast<Key>(i), false);
}

// --- mouse -----------------------------------------------------------------------

Mouse* Mouse::current() { return InputSystem::current().mouse(); }

void Mouse::queueMove(Vector2 position) { pending_.push_back({Event::Move, position}); }
void Mouse::queueButton(MouseButton b, bool down) { pending_.push_back({Event::Button, {}, b, down}); }
void Mouse::queueScroll(Vector2 steps) { pending_.push_back({Event::Scroll, steps}); }

void Mouse::applyFrame(double now) {
  for (ButtonControl& b : buttons_) b.beginFrame();
  // Movement and scroll are sums over one frame, so they restart at zero, while position_ carries
  // over.
  delta_ = {};
  scroll_ = {};
  for (const Event& e : pending_) {
    switch (e.kind) {
      case Event::Move:
        // The step is taken before position_ is overwritten. From x 10, moves to 14 and then 20
        // add 4 and 6, a delta of 10.
        delta_ += e.v - position_;
        position_ = e.v;
        break;
      case Event::Button: buttons_[static_cast<int>(e.button)].set(e.down); break;
      case Event::Scroll: scroll_ += e.v; break;
    }
    lastUpdate_ = now;
  }
  pending_.clear();
}

void Mouse::releaseAll() {
  for (int b = 0; b < 3; ++b)
    if (buttons_[b].pressed) queueButton(static_cast<MouseButton>(b), false);
}

// --- game pad --------------------------------------------------------------------

Gamepad* Gamepad::current() { return InputSystem::current().currentGamepad(); }
std::vector<Gamepad*> Gamepad::all() { return InputSystem::current().gamepads(); }

void Gamepad::queueButton(GamepadButton b, bool down) {
  // Count is the array's size, not a button; queued as an index it would write past buttons_ in
  // applyFrame.
  if (b == GamepadButton::Count) return;
  pending_.push_back({false, static_cast<int>(b), down ? 1.0f : 0.0f});
}

void Gamepad::queueAxis(GamepadAxis a, float value) {
  if (a == GamepadAxis::Count || !std::isfinite(value)) return;
  bool trigger = a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger;
  // The range depends on the axis: -0.3 becomes 0 on a trigger but stays -0.3 on a stick.
  pending_.push_back({true, static_cast<int>(a), mathf::clamp(value, trigger ? 0.0f : -1.0f, 1.0f)});
}

void Gamepad::applyFrame(double now) {
  for (ButtonControl& b : buttons_) b.beginFrame();
  // Read before the queue changes axes_, so that the end of the step can tell a fresh push from
  // one already held.
  const float pushedBefore[] = {leftStick().magnitude(), rightStick().magnitude(), leftTrigger(), rightTrigger()};
  used_ = false;
  for (const Event& e : pending_) {
    if (e.isAxis)
      axes_[static_cast<size_t>(e.index)] = e.value;
    else
      buttons_[static_cast<size_t>(e.index)].set(e.value > 0.5f);
    lastUpdate_ = now;
  }
  pending_.clear();
  for (const ButtonControl& b : buttons_) used_ = used_ || b.pressedThisFrame;
  const float pushedNow[] = {leftStick().magnitude(), rightStick().magnitude(), leftTrigger(), rightTrigger()};
  // Only the crossing counts: a trigger held at 0.8 marks the pad as used in one frame, not in
  // each. Stick lengths are taken after the dead zone, so a raw length has to pass 0.525.
  for (size_t i = 0; i < 4; ++i) used_ = used_ || (pushedNow[i] > 0.5f && pushedBefore[i] <= 0.5f);
}

// Goes through the queue like real input, so buttons and axes come to rest at the next applyFrame.
void Gamepad::releaseAll() {
  for (size_t b = 0; b < buttons_.size(); ++b)
    if (buttons_[b].pressed) queueButton(static_cast<GamepadButton>(b), false);
  for (size_t a = 0; a < axes_.size(); ++a)
    if (axes_[a] != 0) queueAxis(static_cast<GamepadAxis>(a), 0);
}

Vector2 Gamepad::rawStick(int which) const {
  size_t x = which == 0 ? static_cast<size_t>(GamepadAxis::LeftX) : static_cast<size_t>(GamepadAxis::RightX);
  // Relies on each stick's Y following its X directly in GamepadAxis.
  return {axes_[x], axes_[x + 1]};
}

// Rescales the length and keeps the direction. A raw (0.525, 0) gives (0.525 - 0.125) / 0.8 = 0.5,
// so the result is (0.5, 0). The early return also keeps a zero length out of the division.
Vector2 Gamepad::deadZoned(Vector2 raw) {
  float m = raw.magnitude();
  if (m < kDeadZoneMin) return {};
  float scaled = mathf::clamp01((m - kDeadZoneMin) / (kDeadZoneMax - kDeadZoneMin));
  return raw * (scaled / m);
}

// Opposite directions held together cancel out; a diagonal is not normalized.
Vector2 Gamepad::dpad() const {
  auto v = [this](GamepadButton b) { return button(b).value(); };
  return {v(GamepadButton::DpadRight) - v(GamepadButton::DpadLeft), v(GamepadButton::DpadUp) - v(GamepadButton::DpadDown)};
}

}  // namespace engine
