/*
 * Passes pointer events on to callbacks and sorts presses into single and double clicks.
 * OnPointerDown tracks the presses in isTwo and isOver, and the delayed SelectClick reads the
 * result and resets both for the next window.
 */
#include "game/vantrel/input/EventTriggerListener.hpp"

#include "engine/core/FieldCodec.hpp"

GRENDIVAR_DEFINE_COMPONENT(EventTriggerListener, engine::EventTrigger)

void EventTriggerListener::declare(engine::TypeBuilder<EventTriggerListener>& t) {
  t.method("SelectClick", &EventTriggerListener::SelectClick);
}

EventTriggerListener* EventTriggerListener::Get(engine::GameObject* obj) {
  if (!obj) return nullptr;
  if (auto* listener = obj->getComponent<EventTriggerListener>()) return listener;
  return obj->addComponent<EventTriggerListener>();
}

void EventTriggerListener::OnPointerDown(engine::PointerEventData&) {
  call(OnBtnDown);
  // Starts as true and flips on each press, so it is true after an even number: one press gives
  // false, two true, three false.
  isTwo = !isTwo;
  // isOver means that no window is open. Only the first press schedules SelectClick; later ones
  // inside the window just flip isTwo.
  if (isOver) {
    isOver = false;
    Invoke("SelectClick", 0.3f);
  }
}

void EventTriggerListener::OnPointerUp(engine::PointerEventData&) { call(OnBtnUp); }

void EventTriggerListener::OnPointerEnter(engine::PointerEventData&) {
  call(OnEnter);
  isEnter = true;
}

void EventTriggerListener::OnPointerExit(engine::PointerEventData&) {
  call(OnExit);
  isEnter = false;
}

void EventTriggerListener::OnCancel(engine::BaseEventData& e) {
  EventTrigger::OnCancel(e);
  call(OnBtnCancel);
}

void EventTriggerListener::Update() {
  // Runs every frame between enter and exit.
  if (isEnter) call(OnStay);
}

void EventTriggerListener::SelectClick() {
  call(isTwo ? OnDoubleClick : OnClick);
  isTwo = true;
  isOver = true;
}
