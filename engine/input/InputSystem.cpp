/*
 * Keeps the devices of one world and steps them at its frame start. The step applies the queued
 * events of each device, lets the mouse play a touch, notes which kind was used last and then
 * evaluates the registered actions, so these read state that is already current. Device ids come
 * from one rising counter, so a keyboard that goes and comes back has a new id. Code that adds or
 * drops a device must also rebuild the flat list, which holds bare pointers to devices owned
 * elsewhere.
 */
#include "engine/input/InputSystem.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/input/InputAction.hpp"

namespace engine {

InputSystem::InputSystem(World& world) : world_(world) {
  keyboard_ = std::make_unique<Keyboard>(nextDeviceId_++, "Keyboard");
  mouse_ = std::make_unique<Mouse>(nextDeviceId_++, "Mouse");
  listDevices();
  hook_ = world.addHook(Phase::FrameStart, [this] { update(); });
}

InputSystem::~InputSystem() {
  // The hook captures this, so it has to go before the members it would update.
  world_.removeHook(hook_);
  // Actions outlive worlds (game code keeps them); they forget this one.
  std::vector<InputAction*> actions = actions_;
  // Emptied before the calls, and the loop runs over a copy, so an action that unregisters while
  // it is told cannot upset the loop.
  actions_.clear();
  for (InputAction* a : actions) a->systemGone();
}

InputSystem& InputSystem::current() { return World::current().service<InputSystem>(); }

std::vector<Gamepad*> InputSystem::gamepads() const {
  std::vector<Gamepad*> out;
  for (const Pad& p : pads_) out.push_back(p.pad.get());
  return out;
}

Gamepad* InputSystem::currentGamepad() const {
  Gamepad* best = nullptr;
  // With >= a tie goes to the pad added later: two pads still at the initial -1 give the second
  // one. No pads give null.
  for (const Pad& p : pads_)
    if (!best || p.pad->lastUpdateTime() >= best->lastUpdateTime()) best = p.pad.get();
  return best;
}

// Called at every change of the devices, before listeners hear of a device
// that came and after one that went is gone, so they see the list as it is.
void InputSystem::listDevices() {
  devices_.clear();
  if (keyboard_) devices_.push_back(keyboard_.get());
  if (mouse_) devices_.push_back(mouse_.get());
  if (touchscreen_) devices_.push_back(touchscreen_.get());
  for (const Pad& p : pads_) devices_.push_back(p.pad.get());
}

InputDevice* InputSystem::device(int deviceId) const {
  for (InputDevice* d : devices())
    if (d->deviceId() == deviceId) return d;
  return nullptr;
}

void InputSystem::setKeyboardPresent(bool present) {
  if (present == (keyboard_ != nullptr)) return;
  if (present) {
    keyboard_ = std::make_unique<Keyboard>(nextDeviceId_++, "Keyboard");
    listDevices();
    notifyDevice(*keyboard_, true);
  } else {
    // Listeners get a reference, so they are told while the keyboard still exists and is still
    // listed; only then is it destroyed and the list rebuilt.
    notifyDevice(*keyboard_, false);
    keyboard_.reset();
    listDevices();
  }
}

void InputSystem::setMousePresent(bool present) {
  if (present == (mouse_ != nullptr)) return;
  if (present) {
    mouse_ = std::make_unique<Mouse>(nextDeviceId_++, "Mouse");
    listDevices();
    notifyDevice(*mouse_, true);
  } else {
    notifyDevice(*mouse_, false);
    mouse_.reset();
    listDevices();
  }
}

void InputSystem::setTouchscreenPresent(bool present) {
  if (present == (touchscreen_ != nullptr)) return;
  if (present) {
    touchscreen_ = std::make_unique<Touchscreen>(nextDeviceId_++, "Touchscreen");
    listDevices();
    notifyDevice(*touchscreen_, true);
  } else {
    notifyDevice(*touchscreen_, false);
    touchscreen_.reset();
    listDevices();
  }
}

Gamepad& InputSystem::addGamepad(int platformId, std::string name) {
  if (Gamepad* existing = gamepadByPlatformId(platformId)) return *existing;
  pads_.push_back({platformId, std::make_unique<Gamepad>(nextDeviceId_++, std::move(name))});
  // Refers to the pad itself, not to its entry, so it stays valid if a listener adds pads and the
  // vector grows.
  Gamepad& pad = *pads_.back().pad;
  listDevices();
  notifyDevice(pad, true);
  return pad;
}

void InputSystem::removeGamepad(int platformId) {
  for (size_t i = 0; i < pads_.size(); ++i) {
    if (pads_[i].platformId != platformId) continue;
    // Taken out of the entry first: listeners then find the pad gone from the list, yet the
    // reference they are given is still alive.
    std::unique_ptr<Gamepad> pad = std::move(pads_[i].pad);
    pads_.erase(pads_.begin() + static_cast<long>(i));
    listDevices();
    notifyDevice(*pad, false);
    // Kept until the next frame start, so pointers taken this frame stay good.
    unplugged_.push_back(std::move(pad));
    return;
  }
}

Gamepad* InputSystem::gamepadByPlatformId(int platformId) const {
  for (const Pad& p : pads_)
    if (p.platformId == platformId) return p.pad.get();
  return nullptr;
}

void InputSystem::setSimulateTouchWithMouse(bool on) {
  simulateTouch_ = on;
  if (on) setTouchscreenPresent(true);
  // Switching off in the middle of a press would leave the finger down for good, so its touch is
  // canceled. The cancel is queued and shows at the next frame start; the touch screen itself
  // stays.
  if (!on && simulatedDown_ && touchscreen_) {
    touchscreen_->queueTouch(kMouseTouchId, TouchPhase::Canceled, mouse_ ? mouse_->position() : Vector2{});
    simulatedDown_ = false;
  }
}

int InputSystem::addDeviceChangeListener(std::function<void(InputDevice&, bool)> listener) {
  int id = nextListener_++;
  deviceListeners_[id] = std::move(listener);
  return id;
}

void InputSystem::removeDeviceChangeListener(int id) { deviceListeners_.erase(id); }

void InputSystem::notifyDevice(InputDevice& device, bool added) {
  // A copy, so a listener may add or remove listeners. One removed during the round is still
  // called in it, and one added hears only of later changes.
  auto listeners = deviceListeners_;
  for (auto& [id, fn] : listeners) fn(device, added);
}

// Runs after the mouse has its new state and before the touch screen applies its queue, so the
// touch appears in the same frame as the click. A click that goes down and up within one frame
// queues Began and Ended together; the touch screen spreads them over two frames.
void InputSystem::simulateTouch() {
  if (!simulateTouch_ || !mouse_) return;
  if (!touchscreen_) setTouchscreenPresent(true);
  const ButtonControl& left = mouse_->leftButton();
  Vector2 p = mouse_->position();
  if (left.wasPressedThisFrame() && !simulatedDown_) {
    touchscreen_->queueTouch(kMouseTouchId, TouchPhase::Began, p);
    simulatedDown_ = true;
  } else if (simulatedDown_ && mouse_->delta().sqrMagnitude() > 0) {
    touchscreen_->queueTouch(kMouseTouchId, TouchPhase::Moved, p);
  }
  // The second test ends the touch when the button is up without a release this frame, as when the
  // mouse was replaced by a new one during the press.
  if (simulatedDown_ && (left.wasReleasedThisFrame() || !left.isPressed())) {
    touchscreen_->queueTouch(kMouseTouchId, TouchPhase::Ended, p);
    simulatedDown_ = false;
  }
}

// Later checks overwrite earlier ones: a key and a pad used in the same frame give Gamepad. A
// frame without use keeps the old value.
void InputSystem::noteUse() {
  if (keyboard_) {
    // Starts at 1 to skip Key::None.
    for (int i = 1; i < kKeyCount; ++i)
      if (keyboard_->wasPressedThisFrame(static_cast<Key>(i))) {
        lastUsed_ = DeviceKind::Keyboard;
        break;
      }
  }
  if (mouse_) {
    bool used = mouse_->scroll().sqrMagnitude() > 0;
    for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
      used = used || mouse_->button(b).wasPressedThisFrame();
    if (used) lastUsed_ = DeviceKind::Mouse;
  }
  // After the mouse: a mouse that plays a touch is a touch.
  if (touchscreen_)
    for (const TouchControl& t : touchscreen_->touches())
      if (t.phase == TouchPhase::Began) lastUsed_ = DeviceKind::Touchscreen;
  for (const Pad& p : pads_)
    if (p.pad->wasUsedThisFrame()) lastUsed_ = DeviceKind::Gamepad;
}

void InputSystem::update() {
  double now = world_.time().unscaledTime;
  // Destroys the pads unplugged since the last frame start; pointers to them end here.
  unplugged_.clear();
  if (keyboard_) keyboard_->applyFrame(now);
  if (mouse_) mouse_->applyFrame(now);
  simulateTouch();
  if (touchscreen_) touchscreen_->applyFrame(now);
  for (Pad& p : pads_) p.pad->applyFrame(now);
  noteUse();

  updatingActions_ = true;
  // A callback may enable or disable actions: the loop goes over a copy, made
  // in the room of the last frame's.
  std::vector<InputAction*> actions = std::move(evaluating_);
  actions.assign(actions_.begin(), actions_.end());
  // An action unregistered by an earlier callback is skipped, and only its address is compared, so
  // it may already be destroyed. One registered during the loop waits for the next frame.
  for (InputAction* a : actions)
    if (std::find(actions_.begin(), actions_.end(), a) != actions_.end()) a->evaluate(*this);
  evaluating_ = std::move(actions);
  updatingActions_ = false;
}

// A second registration changes nothing, so an action is evaluated once per frame.
void InputSystem::registerAction(InputAction& action) {
  if (std::find(actions_.begin(), actions_.end(), &action) == actions_.end()) actions_.push_back(&action);
}

void InputSystem::unregisterAction(InputAction& action) {
  actions_.erase(std::remove(actions_.begin(), actions_.end(), &action), actions_.end());
}

}  // namespace engine
