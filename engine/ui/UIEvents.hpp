// Pointer notifications for UI elements. A component receives one kind by
// implementing its interface; the event system (EventSystem.hpp) calls it on
// the topmost element under the pointer that takes raycasts, or on the first
// ancestor of that element with an active and enabled component that
// implements the interface (the event bubbles up).
//
// A press, in order: enter (when the pointer first comes over the element),
// down, initializePotentialDrag; if the pointer then moves at least the drag
// threshold: beginDrag, drag on every move, and at the release up, drop (on
// the element under the pointer), endDrag - and no click. Without a drag the
// release gives up and, when the pointer is still over the pressed element,
// click. A cancelled touch gives cancel, up and endDrag, never click. A
// touch enters its element when it comes down and exits when it is lifted;
// the mouse enters and exits as it moves.
#pragma once

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InterfaceCast.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Canvas;
class Graphic;

enum class PointerButton { Left, Right, Middle };

// Pointer ids: the mouse buttons have fixed negative ids; a touch's pointer
// id is the touch id the device reports.
inline constexpr int kMouseLeftPointerId = -1;
inline constexpr int kMouseRightPointerId = -2;
inline constexpr int kMouseMiddlePointerId = -3;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;
  Vector3 worldPosition;
  int sortingOrder = 0;
  int depth = 0;  // draw position inside its canvas; higher is on top
  bool isValid() const { return static_cast<bool>(gameObject); }
};

struct BaseEventData {
  bool used = false;
  void use() { used = true; }
};

struct PointerEventData : BaseEventData {
  int pointerId = kMouseLeftPointerId;
  PointerButton button = PointerButton::Left;
  Vector2 position;       // screen pixels, origin bottom left
  Vector2 delta;          // since the last event of this pointer
  Vector2 pressPosition;  // where the press began
  Vector2 scrollDelta;
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;  // an initializePotentialDrag handler may clear it
  int clickCount = 0;
  double clickTime = 0;  // real time of the last click
  Ref<GameObject> pointerEnter;     // the element the pointer is over
  Ref<GameObject> pointerPress;     // the element that took the press (down or click handler)
  Ref<GameObject> rawPointerPress;  // the element hit by the press
  Ref<GameObject> pointerDrag;      // the element that takes the drag
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // The UI camera of the canvas that was hit (empty for canvases in pixels).
  Ref<Camera> pressEventCamera;
  Ref<Camera> enterEventCamera;
  bool isPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};
// Sent to the selected element (the last one pressed) when the player backs
// out (Escape, the pad's east button), and to the pressed element of a touch
// the system cancelled.
class ICancelHandler {
 public:
  virtual ~ICancelHandler() = default;
  virtual void OnCancel(BaseEventData& e) = 0;
};

// Calling handlers on objects; handlers that destroy or deactivate objects
// are safe (later handlers of a dead object are skipped).
namespace ui_events {

// The first object from `go` up its ancestors with an active and enabled
// component implementing H, or null.
template <typename H>
GameObject* handlerTarget(GameObject* go) {
  for (GameObject* o = go; o; o = o->parent()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components())
      if (c->isActiveAndEnabled() && interfaceCast<H>(c.get())) return o;
  }
  return nullptr;
}

// Calls `f` on every active and enabled H of `go` itself; true if any.
template <typename H, typename F>
bool execute(GameObject* go, F&& f) {
  if (!go || !go->activeInHierarchy()) return false;
  Ref<GameObject> alive = go;
  // The handlers as they are now, kept on the stack (an object with more
  // than a handful of handlers of one kind is not seen; those go to a list).
  constexpr size_t kHeld = 8;
  Ref<Component> held[kHeld];
  std::vector<Ref<Component>> more;
  size_t count = 0;
  for (const auto& c : go->components()) {
    if (!c->isActiveAndEnabled() || !interfaceCast<H>(c.get())) continue;
    if (count < kHeld)
      held[count] = c.get();
    else
      more.emplace_back(c.get());
    ++count;
  }
  for (size_t i = 0; i < count; ++i) {
    Component* c = (i < kHeld ? held[i] : more[i - kHeld]).get();
    if (!alive || !c || !c->isActiveAndEnabled()) continue;
    f(*interfaceCast<H>(c));
  }
  return count > 0;
}

// Bubbles: runs the handlers of the first target up the hierarchy and
// returns that object, or null (also when a handler destroyed it).
template <typename H, typename F>
GameObject* executeHierarchy(GameObject* go, F&& f) {
  Ref<GameObject> target = handlerTarget<H>(go);
  if (target) execute<H>(target.get(), f);
  return target.get();
}

}  // namespace ui_events

}  // namespace engine
