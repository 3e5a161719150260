// Relays the UI's pointer notifications on one object to plain callbacks
// that take the object; other code attaches it with Get:
//
//   EventTriggerListener::Get(button)->OnDoubleClick = [](GameObject* go) { ... };
//
// Presses are counted in a 0.3 s window that the first press opens: an even
// count gives OnDoubleClick, an odd one OnClick, when the window closes.
// Down, up, enter and exit replace the trigger's own entries for them; a
// cancel runs the trigger's entries first.
#pragma once

#include <functional>

#include "engine/core/GameObject.hpp"
#include "engine/ui/EventTrigger.hpp"

class EventTriggerListener : public engine::EventTrigger {
  GRENDIVAR_COMPONENT(EventTriggerListener)

 public:
  using voidDelegate = std::function<void(engine::GameObject*)>;
  voidDelegate OnBtnDown, OnBtnUp, OnEnter, OnExit, OnStay, OnClick, OnDoubleClick, OnBtnCancel;

  // The object's listener, added when it has none.
  static EventTriggerListener* Get(engine::GameObject* obj);

  // Closes the click window: a double click for an even number of presses.
  void SelectClick();

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnCancel(engine::BaseEventData& e) override;
  void Update() override;
  static void declare(engine::TypeBuilder<EventTriggerListener>& t);

 private:
  void call(const voidDelegate& d) {
    if (d) d(&gameObject());
  }
  bool isEnter = false;
  bool isTwo = true;
  bool isOver = true;
};
