// The touch screen: an ordered array of touch slots and the primary touch.
//
// A finger that comes down takes the first free slot and keeps it until it
// is lifted. In the frame it comes down the slot's phase is Began and its
// press reads 1; it is Moved in frames where it moved and Stationary in the
// others; in the frame it is lifted the phase is Ended (Canceled when the
// system took it away) and the press reads 0 already; the frame after, the
// slot is free again (phase None, touch id 0). Each phase change is seen for
// at least one frame, so a tap that begins and ends between two frames gives
// Began in one frame and Ended in the next.
//
// The primary touch follows the first finger that came down while no other
// finger was down, until it is lifted; a new primary is chosen only once all
// fingers are up.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/input/InputDevice.hpp"

namespace engine {

enum class TouchPhase { None, Began, Moved, Stationary, Ended, Canceled };

struct TouchControl {
  ButtonControl press;  // 1 from Began until Ended or Canceled
  int touchId = 0;      // the finger id the device reported (0 = none)
  Vector2 position;     // screen pixels, origin bottom left
  Vector2 startPosition;
  Vector2 delta;        // movement this frame
  TouchPhase phase = TouchPhase::None;
  double startTime = 0;

  float pressValue() const { return press.value(); }
  bool isInProgress() const { return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary; }
};

class Touchscreen : public InputDevice {
 public:
  static constexpr int kSlotCount = 10;

  Touchscreen(int id, std::string name) : InputDevice(DeviceKind::Touchscreen, id, std::move(name)) { pending_.reserve(kQueueRoom); }
  // The touch screen of the current world, or null when none is present.
  static Touchscreen* current();

  const std::array<TouchControl, kSlotCount>& touches() const { return slots_; }
  const TouchControl& touch(int slot) const { return slots_[static_cast<size_t>(slot)]; }
  int slotCount() const { return kSlotCount; }
  const TouchControl& primaryTouch() const { return primary_; }
  // The slot of a finger by its touch id, or -1.
  int slotOf(int touchId) const;

  // Feeding, by the finger id the platform reports (any id but 0). Began,
  // Moved, Ended and Canceled are understood; a Began of a finger already
  // down and moves or ends of unknown fingers are ignored.
  void queueTouch(int touchId, TouchPhase phase, Vector2 position);

  // For the input system.
  void applyFrame(double now);
  void releaseAll();

 private:
  struct Event {
    int touchId;
    TouchPhase phase;
    Vector2 position;
  };
  void begin(const Event& e, double now);
  void refreshPrimary();

  std::array<TouchControl, kSlotCount> slots_{};
  std::array<bool, kSlotCount> changedPhase_{};  // a phase change this frame
  std::array<bool, kSlotCount> eligible_{};      // came down alone: may be primary
  TouchControl primary_;
  int primarySlot_ = -1;
  int primaryTouchId_ = 0;
  std::vector<Event> pending_;
};

}  // namespace engine
