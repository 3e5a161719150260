// The keyboard: which keys are held, and which went down or up this frame.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/input/InputDevice.hpp"
#include "engine/input/Key.hpp"

namespace engine {

class Keyboard : public InputDevice {
 public:
  Keyboard(int id, std::string name) : InputDevice(DeviceKind::Keyboard, id, std::move(name)) { pending_.reserve(kQueueRoom); }
  // The keyboard of the current world, or null when none is present.
  static Keyboard* current();

  bool isPressed(Key key) const { return control(key).pressed; }
  bool wasPressedThisFrame(Key key) const { return control(key).pressedThisFrame; }
  bool wasReleasedThisFrame(Key key) const { return control(key).releasedThisFrame; }
  bool anyKeyPressed() const;
  const ButtonControl& control(Key key) const;

  // Feeding: applied at the next frame start, in order.
  void queueKey(Key key, bool down) { pending_.emplace_back(key, down); }

  // For the input system.
  void applyFrame(double now);
  void releaseAll();

 private:
  std::array<ButtonControl, kKeyCount> keys_{};
  std::vector<std::pair<Key, bool>> pending_;
};

}  // namespace engine
