/*
 * Turns queued finger events into touch slots, with at most one beginning or end per finger in a
 * frame. Queuing only stores; applyFrame first frees or settles the slots of the last frame, then
 * replays the queue in order, holding back events that would hide a phase, and finally refreshes
 * the copy that serves as primary touch.
 */
#include "engine/input/Touchscreen.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"

namespace engine {

Touchscreen* Touchscreen::current() { return InputSystem::current().touchscreen(); }

int Touchscreen::slotOf(int touchId) const {
  // Free slots carry id 0, so 0 can never name a finger.
  if (touchId == 0) return -1;
  for (int i = 0; i < kSlotCount; ++i) {
    const TouchControl& t = slots_[static_cast<size_t>(i)];
    if (t.touchId == touchId && t.phase != TouchPhase::None) return i;
  }
  return -1;
}

void Touchscreen::queueTouch(int touchId, TouchPhase phase, Vector2 position) {
  if (touchId == 0 || phase == TouchPhase::None || phase == TouchPhase::Stationary) return;
  pending_.push_back({touchId, phase, position});
}

void Touchscreen::begin(const Event& e, double now) {
  // Only a finger that comes down while no other is down may become primary.
  bool alone = true;
  // A finger lifted this frame no longer counts as down but still holds its slot. If the finger in
  // slot 0 ends and another then begins, the new one takes slot 1 and is still eligible.
  for (const TouchControl& t : slots_) alone = alone && !t.isInProgress();
  for (int i = 0; i < kSlotCount; ++i) {
    TouchControl& t = slots_[static_cast<size_t>(i)];
    if (t.phase != TouchPhase::None) continue;
    t = TouchControl{};
    t.touchId = e.touchId;
    t.position = t.startPosition = e.position;
    t.phase = TouchPhase::Began;
    t.startTime = now;
    t.press.set(true);
    // Makes an end that arrives in this same frame wait for the next.
    changedPhase_[static_cast<size_t>(i)] = true;
    eligible_[static_cast<size_t>(i)] = alone;
    return;
  }
  Log::warning("Touchscreen: more than " + std::to_string(kSlotCount) + " fingers; touch " + std::to_string(e.touchId) +
               " ignored");
}

void Touchscreen::applyFrame(double now) {
  // Last frame's ends free their slots; the others settle to Stationary.
  for (size_t i = 0; i < slots_.size(); ++i) {
    TouchControl& t = slots_[i];
    t.press.beginFrame();
    t.delta = {};
    changedPhase_[i] = false;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      t = TouchControl{};
    } else if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) {
      t.phase = TouchPhase::Stationary;
    }
  }
  std::vector<Event> later;
  std::vector<int> deferred;  // fingers whose next phase change waits a frame
  for (const Event& e : pending_) {
    bool wait = false;
    // Once one event of a finger waits, its later ones wait too, which keeps their order. Began,
    // Ended, Began queued together play out as Began, Ended and Began over three frames.
    for (int id : deferred) wait = wait || id == e.touchId;
    if (wait) {
      later.push_back(e);
      continue;
    }
    int slot = slotOf(e.touchId);
    if (e.phase == TouchPhase::Began) {
      if (slot >= 0 && changedPhase_[static_cast<size_t>(slot)]) {  // ended this frame, down again: next frame
        deferred.push_back(e.touchId);
        later.push_back(e);
        continue;
      }
      if (slot >= 0) continue;  // already down
      begin(e, now);
      lastUpdate_ = now;
      continue;
    }
    if (slot < 0) continue;
    TouchControl& t = slots_[static_cast<size_t>(slot)];
    if (!t.isInProgress()) continue;
    if (e.phase == TouchPhase::Moved) {
      // Moves add up: from x 10 to 12 to 15 gives a delta of 2 + 3 = 5.
      t.delta += e.position - t.position;
      t.position = e.position;
      // A finger that lands and moves in one frame still reads Began, so the start is not missed.
      if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    } else {  // Ended or Canceled
      if (changedPhase_[static_cast<size_t>(slot)]) {  // began this frame: end it next frame
        deferred.push_back(e.touchId);
        later.push_back(e);
        continue;
      }
      t.delta += e.position - t.position;
      t.position = e.position;
      t.phase = e.phase;
      t.press.set(false);
      changedPhase_[static_cast<size_t>(slot)] = true;
    }
    lastUpdate_ = now;
  }
  pending_ = std::move(later);
  refreshPrimary();
}

void Touchscreen::refreshPrimary() {
  // The id is compared as well because the slot may have been freed and taken by another finger in
  // this same frame. An Ended primary still counts as alive, so its last phase is seen before a
  // successor is chosen.
  bool primaryAlive = primarySlot_ >= 0 && slots_[static_cast<size_t>(primarySlot_)].touchId == primaryTouchId_ &&
                      slots_[static_cast<size_t>(primarySlot_)].phase != TouchPhase::None;
  if (primaryAlive) {
    primary_ = slots_[static_cast<size_t>(primarySlot_)];
    return;
  }
  primarySlot_ = -1;
  primaryTouchId_ = 0;
  for (size_t i = 0; i < slots_.size(); ++i)
    if (eligible_[i] && slots_[i].phase != TouchPhase::None) {
      primarySlot_ = static_cast<int>(i);
      primaryTouchId_ = slots_[i].touchId;
      primary_ = slots_[i];
      return;
    }
  // The old primary is gone: it reads as a free touch until a new one comes.
  primary_.phase = TouchPhase::None;
  primary_.press = ButtonControl{};
  primary_.delta = {};
}

// Only queues the cancels, at each finger's last position; the slots change at the next
// applyFrame.
void Touchscreen::releaseAll() {
  for (const TouchControl& t : slots_)
    if (t.isInProgress()) queueTouch(t.touchId, TouchPhase::Canceled, t.position);
}

}  // namespace engine
