#include "engine/ui/EventTrigger.hpp"

#include <algorithm>
#include <vector>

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

namespace {
// The copy run() makes of a list (a call may change the list), in slots that
// are never given up: each keeps the room of the longest names it held, so a
// press allocates nothing once lists as long were copied before. Awake copies
// a trigger's lists in when it wakes, with its level's load. The slots hold
// nothing between runs that anyone reads.
std::vector<PersistentCall>& keptSlots() {
  static std::vector<PersistentCall> slots;
  return slots;
}
int running = 0;

void keep(const std::vector<PersistentCall>& calls) {
  std::vector<PersistentCall>& slots = keptSlots();
  if (slots.size() < calls.size()) slots.resize(calls.size());
  std::copy(calls.begin(), calls.end(), slots.begin());
}
}  // namespace

void EventTrigger::Awake() {
  if (running > 0) return;
  for (const auto* list : {&pointerEnter, &pointerExit, &pointerDown, &pointerUp, &pointerClick, &beginDrag, &drag,
                           &endDrag, &drop, &scroll, &cancel})
    keep(*list);
}

void EventTrigger::run(const std::vector<PersistentCall>& calls) {
  // A call that makes a trigger run again gets a copy of its own.
  if (running > 0) {
    const std::vector<PersistentCall> own(calls.begin(), calls.end());
    ++running;
    for (const PersistentCall& c : own) c.invoke();
    --running;
    return;
  }
  keep(calls);
  const size_t n = calls.size();
  ++running;
  for (size_t i = 0; i < n; ++i) keptSlots()[i].invoke();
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
