// The input devices of a world and the step that brings them up to date at
// every frame start (World.hpp: FrameStart): queued device events are
// applied in order, the mouse may play a touch, and then every enabled input
// action is evaluated and sends its notifications (InputAction.hpp).
//
// Who feeds what: the window turns SDL events into Keyboard::queueKey,
// Mouse::queueMove/queueButton/queueScroll, Touchscreen::queueTouch and, for
// pads, addGamepad/removeGamepad and Gamepad::queueButton/queueAxis; tests
// call the same. Positions are screen pixels with the origin at the bottom left.
//
// A desktop has a keyboard and a mouse and no touch screen; a touch screen
// appears when one is reported (setTouchscreenPresent, or the first touch
// event) and when the mouse plays the touch screen.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/input/Touchscreen.hpp"

namespace engine {

class InputAction;

class InputSystem : public WorldService {
 public:
  // The finger id of the touch the mouse plays.
  static constexpr int kMouseTouchId = 1;

  explicit InputSystem(World& world);
  ~InputSystem() override;
  static InputSystem& current();

  Keyboard* keyboard() { return keyboard_.get(); }
  Mouse* mouse() { return mouse_.get(); }
  Touchscreen* touchscreen() { return touchscreen_.get(); }
  std::vector<Gamepad*> gamepads() const;
  Gamepad* currentGamepad() const;
  // Every present device: keyboard, mouse, touch screen, then the pads. Kept
  // up to date as devices come and go, so the actions read it every frame
  // without making a list.
  const std::vector<InputDevice*>& devices() const { return devices_; }
  InputDevice* device(int deviceId) const;

  void setKeyboardPresent(bool present);
  void setMousePresent(bool present);
  void setTouchscreenPresent(bool present);

  // A pad plugged in; `platformId` is the window's id for it (SDL's instance
  // id). Adding an id twice returns the pad already there.
  Gamepad& addGamepad(int platformId, std::string name);
  // Unplugged: its buttons let go (notifications follow at the next frame
  // start) and the pad is gone. Unknown ids are ignored.
  void removeGamepad(int platformId);
  Gamepad* gamepadByPlatformId(int platformId) const;

  // On a desktop the phone build is played with the mouse: the left button
  // and the pointer drive a touch (finger id kMouseTouchId) on a touch screen.
  void setSimulateTouchWithMouse(bool on);
  bool simulateTouchWithMouse() const { return simulateTouch_; }

  // The kind of device the player used last: a key went down, a mouse button
  // was pressed or the wheel turned, a touch began (the mouse playing a touch
  // counts as a touch), or a pad was used (Gamepad::wasUsedThisFrame). Moving
  // the mouse alone is not use. Empty until something is used; brought up to
  // date at every frame start.
  std::optional<DeviceKind> lastUsedKind() const { return lastUsed_; }
  // Pretends the player used this kind last (a phone starts out touching).
  void setLastUsedKind(std::optional<DeviceKind> kind) { lastUsed_ = kind; }

  // Told when a device comes (true) or goes (false).
  int addDeviceChangeListener(std::function<void(InputDevice&, bool added)> listener);
  void removeDeviceChangeListener(int id);

  // The frame-start step; the hook calls it.
  void update();

  // For InputAction: the enabled actions evaluated every frame.
  void registerAction(InputAction& action);
  void unregisterAction(InputAction& action);

 private:
  void notifyDevice(InputDevice& device, bool added);
  void listDevices();
  void simulateTouch();
  void noteUse();

  World& world_;
  int hook_ = 0;
  int nextDeviceId_ = 1;
  std::unique_ptr<Keyboard> keyboard_;
  std::unique_ptr<Mouse> mouse_;
  std::unique_ptr<Touchscreen> touchscreen_;
  struct Pad {
    int platformId;
    std::unique_ptr<Gamepad> pad;
  };
  std::vector<Pad> pads_;
  std::vector<std::unique_ptr<Gamepad>> unplugged_;  // kept until the frame start
  bool simulateTouch_ = false;
  bool simulatedDown_ = false;
  std::map<int, std::function<void(InputDevice&, bool)>> deviceListeners_;
  int nextListener_ = 1;
  std::vector<InputAction*> actions_;
  std::vector<InputAction*> evaluating_;  // update's copy of actions_, its room kept
  std::vector<InputDevice*> devices_;
  bool updatingActions_ = false;
  std::optional<DeviceKind> lastUsed_;
};

}  // namespace engine
