// Relays pointer notifications of its object to operations bound in content,
// one list per notification. Game components may derive from it and override
// the handlers (calling the base to keep the bound operations).
#pragma once

#include <vector>

#include "engine/core/PersistentCall.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/UIEvents.hpp"

namespace engine {

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ICancelHandler {
  GRENDIVAR_COMPONENT(EventTrigger)

 public:
  std::vector<PersistentCall> pointerEnter, pointerExit, pointerDown, pointerUp, pointerClick;
  std::vector<PersistentCall> beginDrag, drag, endDrag, drop, scroll, cancel;

  // Makes room for running its lists, so its first press allocates nothing.
  void Awake() override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnDrop(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void OnCancel(BaseEventData& e) override;

  static void declare(TypeBuilder<EventTrigger>& t);

 protected:
  static void run(const std::vector<PersistentCall>& calls);
};

}  // namespace engine
