// A component that takes every pointer notification and writes it down as
// "<object>:<notification>", for tests that check who got what, in order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UIEvents.hpp"

namespace ui_testing {

// Turns each pointer notification into one string at the end of a list held in a function-local
// static, so all Recorder objects and ClickOnly share it and the order across objects is kept. The
// list outlives any single component or test, so a test has to call reset() or take() before it
// can expect only its own events. The drag handler also stores the last position and delta for
// that one object.
class Recorder : public engine::Component,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IDropHandler,
                 public engine::ICancelHandler {
 public:
  static std::vector<std::string>& events() {
    static std::vector<std::string> e;
    return e;
  }
  // Moves the list out and leaves an empty one, so consecutive calls return only what happened in
  // between.
  static std::vector<std::string> take() { return std::exchange(events(), {}); }
  static void reset() { events().clear(); }

  // Written only by OnDrag, and not cleared by reset() or take().
  engine::Vector2 lastPosition, lastDelta;
  void note(const char* what) { events().push_back(gameObject().name() + ":" + what); }
  void OnPointerEnter(engine::PointerEventData&) override { note("enter"); }
  void OnPointerExit(engine::PointerEventData&) override { note("exit"); }
  void OnPointerDown(engine::PointerEventData&) override { note("down"); }
  void OnPointerUp(engine::PointerEventData&) override { note("up"); }
  void OnPointerClick(engine::PointerEventData&) override { note("click"); }
  void OnBeginDrag(engine::PointerEventData&) override { note("beginDrag"); }
  void OnDrag(engine::PointerEventData& e) override {
    lastPosition = e.position;
    lastDelta = e.delta;
    note("drag");
  }
  void OnEndDrag(engine::PointerEventData&) override { note("endDrag"); }
  void OnDrop(engine::PointerEventData&) override { note("drop"); }
  void OnCancel(engine::BaseEventData&) override { note("cancel"); }
};

// Takes only clicks.
class ClickOnly : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData&) override {
    // Same format and same list as Recorder::note, so both kinds of component can be compared in
    // one sequence.
    Recorder::events().push_back(gameObject().name() + ":click");
  }
};

}  // namespace ui_testing
