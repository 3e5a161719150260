// What every input device shares: an id, a name, and buttons that know
// whether they went down or up during this frame.
//
// Devices are fed with events (by the window from SDL, or by tests) that
// wait in a queue until the next frame start, where the input system applies
// them in order (engine/input/InputSystem.hpp). "This frame" therefore means
// the events that arrived since the last frame start.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

struct ButtonControl {
  bool pressed = false;
  bool pressedThisFrame = false;   // went down at least once this frame
  bool releasedThisFrame = false;  // went up at least once this frame

  bool isPressed() const { return pressed; }
  bool wasPressedThisFrame() const { return pressedThisFrame; }
  bool wasReleasedThisFrame() const { return releasedThisFrame; }
  float value() const { return pressed ? 1.0f : 0.0f; }

  void beginFrame() { pressedThisFrame = releasedThisFrame = false; }
  void set(bool down) {
    if (down && !pressed) pressedThisFrame = true;
    if (!down && pressed) releasedThisFrame = true;
    pressed = down;
  }
};

enum class DeviceKind { Keyboard, Mouse, Touchscreen, Gamepad };

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

  int deviceId() const { return deviceId_; }
  const std::string& name() const { return name_; }
  DeviceKind kind() const { return kind_; }
  // The layout name used in control paths: "Keyboard", "Mouse", "Touchscreen", "Gamepad".
  const char* layout() const;
  // Real time of the last event that changed the device.
  double lastUpdateTime() const { return lastUpdate_; }

 protected:
  InputDevice(DeviceKind kind, int id, std::string name) : deviceId_(id), name_(std::move(name)), kind_(kind) {}
  // The room each device's queue gets when it is made: more events than a
  // player or a replay gives in one frame, so feeding one allocates nothing.
  static constexpr size_t kQueueRoom = 32;
  double lastUpdate_ = -1;

 private:
  int deviceId_;
  std::string name_;
  DeviceKind kind_;
};

}  // namespace engine
