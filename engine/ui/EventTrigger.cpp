#include "engine/ui/EventTrigger.hpp"

#include "engine/core/FieldCodec.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(EventTrigger, Behaviour)

void EventTrigger::declare(TypeBuilder<EventTrigger>& t) {
  t.field("pointerEnter", &EventTrigger::pointerEnter)
      .field("pointerExit", &EventTrigger::pointerExit)
      .field("pointerDown", &EventTrigger::pointerDown)
      .field("pointerUp", &EventTrigger::pointerUp)
      .field("pointerClick", &EventTrigger::pointerClick)
      .field("beginDrag", &EventTrigger::beginDrag)
      .field("drag", &EventTrigger::drag)
      .field("endDrag", &EventTrigger::endDrag)
      .field("drop", &EventTrigger::drop)
      .field("scroll", &EventTrigger::scroll)
      .field("cancel", &EventTrigger::cancel);
}

void EventTrigger::run(const std::vector<PersistentCall>& calls) {
  // A copy: a call may change the list. Into a kept list, whose calls keep
  // their room (a call that makes a trigger run again gets its own). It holds
  // nothing between runs that anyone reads.
  static std::vector<PersistentCall> kept;
  static int running = 0;
  std::vector<PersistentCall> own;
  std::vector<PersistentCall>& copy = running == 0 ? kept : own;
  ++running;
  copy.assign(calls.begin(), calls.end());
  for (const PersistentCall& c : copy) c.invoke();
  --running;
}

void EventTrigger::OnPointerEnter(PointerEventData&) { run(pointerEnter); }
void EventTrigger::OnPointerExit(PointerEventData&) { run(pointerExit); }
void EventTrigger::OnPointerDown(PointerEventData&) { run(pointerDown); }
void EventTrigger::OnPointerUp(PointerEventData&) { run(pointerUp); }
void EventTrigger::OnPointerClick(PointerEventData&) { run(pointerClick); }
void EventTrigger::OnBeginDrag(PointerEventData&) { run(beginDrag); }
void EventTrigger::OnDrag(PointerEventData&) { run(drag); }
void EventTrigger::OnEndDrag(PointerEventData&) { run(endDrag); }
void EventTrigger::OnDrop(PointerEventData&) { run(drop); }
void EventTrigger::OnScroll(PointerEventData&) { run(scroll); }
void EventTrigger::OnCancel(BaseEventData&) { run(cancel); }

}  // namespace engine
