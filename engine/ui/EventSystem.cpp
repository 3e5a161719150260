/*
 * Turns mouse and touch input into pointer events on UI objects. At frame start process() updates
 * a Pointer for each finger or mouse button in use: it is raycast against a cached target list,
 * then hover, press, drag and release call the handlers. A press stores the targets that drag and
 * release work on, so it has to come first. Handlers may destroy objects or change the UI midway,
 * which is why targets are kept as Ref, read again after calls, and the UI is checked for changes
 * before each pointer's raycast.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>

#include <cstring>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasList.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"

namespace engine {

using namespace ui_events;

namespace {
constexpr double kDoubleClickTime = 0.3;
}

EventSystem::EventSystem(World& world) : world_(world) {
  // The devices and the canvases must be up to date before the routing runs:
  // their frame-start hooks come first.
  world.service<InputSystem>();
  world.service<CanvasList>();
  hook_ = world.addHook(Phase::FrameStart, [this] { process(); });
}

EventSystem::~EventSystem() { world_.removeHook(hook_); }

EventSystem& EventSystem::current() { return World::current().service<EventSystem>(); }

bool EventSystem::IsPointerOverGameObject(int pointerId) { return current().isPointerOverGameObject(pointerId); }

bool EventSystem::isPointerOverGameObject(int pointerId) const {
  const PointerEventData* p = pointer(pointerId);
  return p && p->pointerCurrentRaycast.isValid();
}

// The result points into pointers_, so it should not be kept beyond the frame: the entry is erased
// once its finger or button is done.
const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

// --- the raycast list ----------------------------------------------------------

void EventSystem::refreshTargets() const {
  CanvasList& list = CanvasList::of(world_);
  // This call comes before the version test because it is what rebuilds a stale canvas list and
  // moves rootsVersion() on. Testing first would compare with an outdated number.
  const std::vector<Canvas*>& canvases = list.rootsInDrawOrder();
  if (targetsMade_ && targetsStructure_ == world_.structureVersion() && targetsCanvases_ == list.rootsVersion()) return;
  targets_.clear();
  cameras_.clear();
  masks_.clear();
  // Canvases, and the graphics inside each, are stored last drawn first, so the first target that
  // a raycast hits is the topmost. A canvas with three graphics adds them with depths 2, 1 and 0.
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    collected_.clear();
    (*c)->collectGraphics(collected_);
    for (size_t i = collected_.size(); i-- > 0;)
      targets_.push_back({collected_[i], *c, static_cast<int>(i), collected_[i]->raycastTarget});
    const Camera* cam = (*c)->eventCamera();
    cameras_.push_back({*c, cam, cam ? cam->transform().localToWorldMatrix() : Matrix4x4{}, cam ? cam->orthographicSize : 0});
    (*c)->gameObject().visit(false, [this](const GameObject& go) {
      if (auto* m = go.getComponent<RectMask>()) masks_.push_back({m, m->padding});
      return true;
    });
  }
  targetsStructure_ = world_.structureVersion();
  targetsCanvases_ = list.rootsVersion();
  targetsMade_ = true;
}

// Moves uiState_ on when something it watches differs from the last look, which makes the pointers
// raycast again even if they rest. The structure, rectangle changes, canvas list and screen size
// are compared in one go through UiState; the fields copied into the target, mask and camera lists
// are compared one by one.
void EventSystem::checkUi() {
  refreshTargets();
  UiState now{world_.structureVersion(), Transform::rectChanges(), targetsCanvases_, Screen::width(), Screen::height()};
  bool changed = !(now == seen_);
  seen_ = now;
  // Plain fields that anyone may set.
  for (Target& t : targets_) {
    if (t.graphic->raycastTarget == t.raycastTarget) continue;
    t.raycastTarget = t.graphic->raycastTarget;
    changed = true;
  }
  // The loops run to their end even after a difference is found, since each also updates its copy.
  // A copy left old would report the same change again on the next call.
  for (MaskState& m : masks_) {
    if (m.mask->padding == m.padding) continue;
    m.padding = m.mask->padding;
    changed = true;
  }
  for (CameraState& c : cameras_) {
    const Camera* cam = c.canvas->eventCamera();
    if (cam != c.camera) {
      c.camera = cam;
      changed = true;
    }
    if (!cam) continue;
    const Matrix4x4& pose = cam->transform().localToWorldMatrix();
    // The pose is compared byte by byte with no tolerance, so the smallest camera movement counts
    // as a change.
    if (std::memcmp(&pose, &c.pose, sizeof pose) != 0 || cam->orthographicSize != c.orthographicSize) {
      c.pose = pose;
      c.orthographicSize = cam->orthographicSize;
      changed = true;
    }
  }
  if (changed) ++uiState_;
}

RaycastResult EventSystem::raycastTargets(Vector2 screenPoint) const {
  refreshTargets();
  const Canvas* cameraOf = nullptr;
  const Camera* cam = nullptr;
  for (const Target& t : targets_) {
    // Targets of one canvas lie next to each other, so its camera, which takes a walk up the
    // hierarchy to find, is looked up once per canvas and not per graphic.
    if (t.canvas != cameraOf) {
      cameraOf = t.canvas;
      cam = t.canvas->eventCamera();
    }
    if (!t.graphic->raycast(screenPoint, cam)) continue;
    RaycastResult r;
    r.gameObject = &t.graphic->gameObject();
    r.graphic = t.graphic;
    r.canvas = t.canvas;
    r.worldPosition = t.canvas->screenToWorld(screenPoint);
    r.sortingOrder = t.canvas->sortingOrder;
    r.depth = t.depth;
    return r;
  }
  return {};
}

// Makes the same walk as raycastTargets() without stopping at the first hit, so the results come
// topmost first.
std::vector<RaycastResult> EventSystem::raycastAll(Vector2 screenPoint) const {
  refreshTargets();
  std::vector<RaycastResult> out;
  for (const Target& t : targets_) {
    const Camera* cam = t.canvas->eventCamera();
    if (!t.graphic->raycast(screenPoint, cam)) continue;
    RaycastResult r;
    r.gameObject = &t.graphic->gameObject();
    r.graphic = t.graphic;
    r.canvas = t.canvas;
    r.worldPosition = t.canvas->screenToWorld(screenPoint);
    r.sortingOrder = t.canvas->sortingOrder;
    r.depth = t.depth;
    out.push_back(r);
  }
  return out;
}

RaycastResult EventSystem::raycastTop(Vector2 screenPoint) const { return raycastTargets(screenPoint); }

EventSystem::Pointer& EventSystem::pointerFor(int id, PointerButton button) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) {
    it = pointers_.emplace(id, Pointer{}).first;
    it->second.data.pointerId = id;
    it->second.data.button = button;
  }
  // process() clears this mark at the start of a frame and drops the pointers that did not get it
  // back.
  it->second.seen = true;
  return it->second;
}

void EventSystem::raycastPointer(Pointer& p, Vector2 position) {
  PointerEventData& e = p.data;
  e.used = false;
  e.delta = position - e.position;
  e.position = position;
  // A handler of an earlier pointer may have changed the UI: look every time.
  checkUi();
  // The previous hit stands while the position is bitwise the same and uiState_ has not moved. A
  // new pointer has cast unset and is looked up in any case.
  if (!p.cast || std::memcmp(&p.castAt, &position, sizeof position) != 0 || p.castState != uiState_) {
    e.pointerCurrentRaycast = raycastTargets(position);
    ++raycasts_;
    p.cast = true;
    p.castAt = position;
    p.castState = uiState_;
  }
  Canvas* hitCanvas = e.pointerCurrentRaycast.canvas.get();
  e.enterEventCamera = hitCanvas ? hitCanvas->eventCamera() : nullptr;
}

void EventSystem::process() {
  for (auto& [id, p] : pointers_) p.seen = false;
  if (!routingEnabled) {
    releaseAll();
    return;
  }
  InputSystem& input = world_.service<InputSystem>();
  processMouse(!input.simulateTouchWithMouse());
  processTouches();
  // Pointers without input this frame end here. One that is still pressed, such as a finger that
  // vanished without an Ended phase, is released as cancelled, and what it hovered gets its exits
  // before the entry goes.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (it->second.seen) {
      ++it;
      continue;
    }
    Pointer& p = it->second;
    if (p.pressed) release(p, true);
    hover(p, nullptr);
    it = pointers_.erase(it);
  }
  sendCancelToSelected();
}

void EventSystem::processMouse(bool deliver) {
  Mouse* mouse = world_.service<InputSystem>().mouse();
  if (!mouse) return;
  Pointer& left = pointerFor(kMouseLeftPointerId, PointerButton::Left);
  raycastPointer(left, mouse->position());
  if (!deliver) {
    // The mouse plays a touch: only its hover answers "over UI", no events.
    if (left.pressed) release(left, true);
    left.hovered.clear();
    left.data.pointerEnter.reset();
    return;
  }
  const ButtonControl& lb = mouse->leftButton();
  hover(left, left.data.pointerCurrentRaycast.gameObject.get());
  if (lb.wasPressedThisFrame() && !left.pressed) press(left);
  if (left.pressed) drag(left);
  // Testing the level as well as the edge ends a press whose release frame was missed. A press and
  // release within one frame run through press, drag and release here in that order.
  if (left.pressed && (lb.wasReleasedThisFrame() || !lb.isPressed())) release(left, false);

  if (mouse->scroll().sqrMagnitude() > 0) {
    left.data.scrollDelta = mouse->scroll();
    executeHierarchy<IScrollHandler>(left.data.pointerCurrentRaycast.gameObject.get(),
                                     [&](IScrollHandler& h) { h.OnScroll(left.data); });
  } else {
    left.data.scrollDelta = {};
  }

  // Right and middle buttons: presses and clicks, no drags and no hover of their own.
  const std::pair<int, MouseButton> others[] = {{kMouseRightPointerId, MouseButton::Right}, {kMouseMiddlePointerId, MouseButton::Middle}};
  for (const auto& [id, which] : others) {
    const ButtonControl& b = mouse->button(which);
    // An idle button gets no Pointer and costs no raycast; one that already has a Pointer is
    // followed until it is up.
    if (!b.isPressed() && !b.wasPressedThisFrame() && !b.wasReleasedThisFrame() && pointers_.find(id) == pointers_.end()) continue;
    Pointer& p = pointerFor(id, which == MouseButton::Right ? PointerButton::Right : PointerButton::Middle);
    raycastPointer(p, mouse->position());
    if (b.wasPressedThisFrame() && !p.pressed) press(p);
    if (p.pressed && (b.wasReleasedThisFrame() || !b.isPressed())) release(p, false);
    // These pointers never pass through hover(), so there are no exits to send before erasing.
    if (!p.pressed && !b.isPressed()) pointers_.erase(id);
  }
}

void EventSystem::processTouches() {
  Touchscreen* ts = world_.service<InputSystem>().touchscreen();
  if (!ts) return;
  for (const TouchControl& t : ts->touches()) {
    if (t.phase == TouchPhase::None || t.touchId == 0) continue;
    Pointer& p = pointerFor(t.touchId, PointerButton::Left);
    raycastPointer(p, t.position);
    if (t.phase == TouchPhase::Began) {
      // A finger that has just landed has no earlier position, so the computed delta is no
      // movement. It is cleared before hover() so that enter handlers do not see it.
      p.data.delta = {};
      hover(p, p.data.pointerCurrentRaycast.gameObject.get());
      if (!p.pressed) press(p);
      continue;
    }
    if (t.isInProgress()) {
      hover(p, p.data.pointerCurrentRaycast.gameObject.get());
      if (p.pressed) drag(p);
      continue;
    }
    // Ended or Canceled: still known ("over UI") in this frame, gone in the next.
    if (p.pressed) {
      // The last position may be new, so drag handlers get it before the end. If this step crosses
      // the threshold, a drag begins and the release gives no click.
      drag(p);
      release(p, t.phase == TouchPhase::Canceled);
    }
    hover(p, nullptr);
  }
}

// Makes the target and its ancestors the hovered chain, then tells only the objects that left or
// joined it. Moving from A to its sibling B under P turns [A, P] into [B, P]: A gets an exit, B an
// enter and P nothing. A null target empties the chain.
void EventSystem::hover(Pointer& p, GameObject* target) {
  // Still over the same element, with the same ancestors: nobody enters or
  // leaves (most frames).
  if (p.data.pointerEnter.get() == target) {
    size_t i = 0;
    const GameObject* o = target;
    for (; o && i < p.hovered.size() && p.hovered[i].get() == o; o = o->parent()) ++i;
    // Both chains must end together, or an ancestor was added or removed. When the hovered element
    // was destroyed and the target is null, the leftover ancestors fail this test and still get
    // their exits.
    if (!o && i == p.hovered.size()) return;
  }
  // Kept lists (an enter or exit handler may move another pointer: that one
  // makes its own).
  std::vector<GameObject*> ownChain;
  std::vector<Ref<GameObject>> ownBefore;
  const bool outer = hovering_ == 0;
  std::vector<GameObject*>& chain = outer ? hoverChain_ : ownChain;
  std::vector<Ref<GameObject>>& before = outer ? hoverBefore_ : ownBefore;
  // Raises hovering_ until this call returns, so a hover() started by a handler finds it above 0
  // and takes its own lists.
  struct Depth {
    int& n;
    explicit Depth(int& d) : n(d) { ++n; }
    ~Depth() { --n; }
  } depth(hovering_);
  chain.clear();
  for (GameObject* o = target; o; o = o->parent()) chain.push_back(o);
  before.assign(p.hovered.begin(), p.hovered.end());
  p.hovered.clear();
  for (GameObject* o : chain) p.hovered.emplace_back(o);
  p.data.pointerEnter = target;
  // Exits first, the deepest element first; then enters, likewise.
  for (const Ref<GameObject>& old : before) {
    GameObject* o = old.get();
    if (!o || std::find(chain.begin(), chain.end(), o) != chain.end()) continue;
    execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
  }
  for (GameObject* o : chain) {
    bool was = std::any_of(before.begin(), before.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
    if (was) continue;
    Ref<GameObject> alive = o;
    execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
    // The rest of the chain are plain pointers to ancestors of this object; if the handler
    // destroyed it, they may be gone too.
    if (!alive) break;
  }
}

// Sends the down event and settles who owns the press: the object returned for the down event or,
// failing that, the click handler found from the hit. The release later sends its up, and perhaps
// its click, to that owner.
void EventSystem::press(Pointer& p) {
  PointerEventData& e = p.data;
  e.eligibleForClick = true;
  e.delta = {};
  e.dragging = false;
  e.useDragThreshold = true;
  e.pressPosition = e.position;
  e.pointerPressRaycast = e.pointerCurrentRaycast;
  e.pressEventCamera = e.enterEventCamera;
  p.pressed = true;
  Ref<GameObject> hitRef = e.pointerCurrentRaycast.gameObject;
  GameObject* target =
      executeHierarchy<IPointerDownHandler>(hitRef.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  GameObject* hit = hitRef.get();  // a down handler may have destroyed what was hit
  if (!target) target = handlerTarget<IPointerClickHandler>(hit);
  double now = world_.time().unscaledTime;
  if (target && target == e.pointerPress.get() && now - e.clickTime < kDoubleClickTime)
    ++e.clickCount;
  else
    e.clickCount = 1;
  e.pointerPress = target;
  e.rawPointerPress = hit;
  // The latest press decides where a later Escape goes; a press on empty space clears the
  // selection.
  selected_ = target ? target : hit;
  e.pointerDrag.reset();
  // Only the left button and touches, which are created as Left, can drag. For the others
  // pointerDrag stays empty, so a release sends no drop and no end of drag.
  if (e.button != PointerButton::Left) return;
  GameObject* dragTarget = handlerTarget<IDragHandler>(hit);
  e.pointerDrag = dragTarget;
  if (dragTarget)
    execute<IInitializePotentialDragHandler>(dragTarget, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::drag(Pointer& p) {
  PointerEventData& e = p.data;
  GameObject* target = e.pointerDrag.get();
  if (!target) return;
  if (!e.dragging) {
    float moved = (e.position - e.pressPosition).magnitude();
    // A press at (100, 100) now at (103, 104) has moved 5 pixels, so the drag starts unless
    // pixelDragThreshold is above 5. With useDragThreshold off it starts at the first call, moved
    // or not.
    if (e.useDragThreshold && moved < pixelDragThreshold) return;
    e.dragging = true;
    // A started drag costs the click even when the dragged object is the pressed one, which keeps
    // its press until the release.
    e.eligibleForClick = false;
    // The press was the element's, the drag belongs to another: the pressed
    // element lets go now (a button inside a scroll list).
    GameObject* pressed = e.pointerPress.get();
    if (pressed && pressed != target) {
      execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      e.pointerPress.reset();
      e.rawPointerPress.reset();
    }
    target = e.pointerDrag.get();  // the up handler may have destroyed it
    if (!target) return;
    execute<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    if (!e.pointerDrag) return;
  }
  if (e.isPointerMoving()) execute<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

// Ends a press in a fixed order: cancel if cancelled, up, then click or drop, then the end of the
// drag. The targets are cleared last so that handlers can still read them, and pointerPress is
// read again between calls because a handler may have destroyed it.
void EventSystem::release(Pointer& p, bool cancelled) {
  PointerEventData& e = p.data;
  p.pressed = false;
  GameObject* pressed = e.pointerPress.get();
  if (cancelled && pressed) {
    BaseEventData b;
    executeHierarchy<ICancelHandler>(pressed, [&](ICancelHandler& h) { h.OnCancel(b); });
  }
  pressed = e.pointerPress.get();
  if (pressed) execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  GameObject* hit = e.pointerCurrentRaycast.gameObject.get();
  GameObject* clickTarget = handlerTarget<IPointerClickHandler>(hit);
  pressed = e.pointerPress.get();
  // The object under the pointer must lead to the same click handler that was pressed. Sliding off
  // a button gives no click, but pressing one child of it and letting go on another does, as long
  // as no drag began.
  if (!cancelled && pressed && pressed == clickTarget && e.eligibleForClick) {
    e.clickTime = world_.time().unscaledTime;
    execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  } else if (!cancelled && e.dragging && e.pointerDrag) {
    executeHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(e); });
  }
  if (e.dragging && e.pointerDrag)
    execute<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  e.eligibleForClick = false;
  e.dragging = false;
  e.pointerPress.reset();
  e.rawPointerPress.reset();
  e.pointerDrag.reset();
}

// Used when routing is switched off: presses end as cancelled and hovered objects get their exits
// before the pointers are forgotten, so no element stays pressed.
void EventSystem::releaseAll() {
  for (auto& [id, p] : pointers_) {
    if (p.pressed) release(p, true);
    hover(p, nullptr);
  }
  pointers_.clear();
}

// Sends a cancel upwards from the last pressed object on Escape or a gamepad's east button. It
// runs last in process(), so a press in the same frame has already moved the selection; a
// destroyed or inactive selection gets nothing.
void EventSystem::sendCancelToSelected() {
  GameObject* sel = selected_.get();
  if (!sel || !sel->activeInHierarchy()) return;
  InputSystem& input = world_.service<InputSystem>();
  bool back = input.keyboard() && input.keyboard()->wasPressedThisFrame(Key::Escape);
  for (Gamepad* pad : input.gamepads()) back = back || pad->buttonEast().wasPressedThisFrame();
  if (!back) return;
  BaseEventData b;
  executeHierarchy<ICancelHandler>(sel, [&](ICancelHandler& h) { h.OnCancel(b); });
}

}  // namespace engine
