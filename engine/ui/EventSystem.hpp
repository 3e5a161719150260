// Routes the pointers (the mouse, every touch) to UI elements, once per frame
// at the frame start, right after the input devices have taken their events
// (World.hpp: FrameStart). See UIEvents.hpp for the notifications and their
// order. One per world; it comes into being with the first canvas.
//
// Raycasts look at the root canvases from the top one down (sortingOrder,
// then the later enabled) and inside a canvas from the last drawn element
// back; the first graphic that takes raycasts at the point (Graphic::raycast)
// is the hit. Graphics with raycastTarget off are passed through.
//
// When the mouse plays the touch screen (InputSettings::simulateTouchWithMouse),
// only the simulated touch is routed, so no press is seen twice.
#pragma once

#include <map>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/UIEvents.hpp"

namespace engine {

class EventSystem : public WorldService {
 public:
  explicit EventSystem(World& world);
  ~EventSystem() override;
  static EventSystem& current();

  // Pixels a pointer must move from its press before a drag begins.
  float pixelDragThreshold = 10;
  // Off: no pointer is routed (pointers held are cancelled: no click).
  bool routingEnabled = true;

  // Is this pointer over a UI element that takes raycasts? For the mouse use
  // kMouseLeftPointerId (the default); for a touch, its touch id. A touch is
  // known from the frame its press begins to the frame it ends.
  bool isPointerOverGameObject(int pointerId = kMouseLeftPointerId) const;
  static bool IsPointerOverGameObject(int pointerId = kMouseLeftPointerId);

  // Every element under a screen point that takes raycasts, topmost first.
  std::vector<RaycastResult> raycastAll(Vector2 screenPoint) const;
  RaycastResult raycastTop(Vector2 screenPoint) const;

  // The element that gets cancel; a press selects the element it presses.
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void setSelectedGameObject(GameObject* go) { selected_ = go; }

  // The state of a pointer this frame, or null when it is not known.
  const PointerEventData* pointer(int pointerId) const;

  // Runs the routing now (the frame start hook calls this).
  void process();

 private:
  struct Pointer {
    PointerEventData data;
    bool pressed = false;
    bool seen = false;  // reported by a device this frame
    std::vector<Ref<GameObject>> hovered;  // the element under it and its ancestors
  };
  Pointer& pointerFor(int id, PointerButton button);
  void raycastPointer(Pointer& p, Vector2 position);
  void processMouse(bool deliver);
  void processTouches();
  void hover(Pointer& p, GameObject* target);
  void press(Pointer& p);
  void release(Pointer& p, bool cancelled);
  void drag(Pointer& p);
  void releaseAll();
  void sendCancelToSelected();

  World& world_;
  int hook_ = 0;
  std::map<int, Pointer> pointers_;
  Ref<GameObject> selected_;
};

}  // namespace engine
