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
//
// The graphics a raycast looks at are kept in one list, topmost first, made
// again only when the hierarchy or the canvases change. A pointer that has
// not moved keeps last frame's hit unless something it depends on changed:
// the hierarchy, a UI rectangle, a canvas order, a UI camera, the screen, or
// a graphic's raycastTarget.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UIEvents.hpp"

namespace engine {

class Camera;
class Graphic;
class RectMask;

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

  // How many raycasts the routing has made (a pointer that stays where it
  // was over an unchanged UI makes none).
  uint64_t raycastCount() const { return raycasts_; }

 private:
  // Everything a raycast's answer depends on besides the point.
  struct UiState {
    uint64_t structure = 0, rects = 0, canvases = 0;
    int screenWidth = 0, screenHeight = 0;
    bool operator==(const UiState&) const = default;
  };
  struct Target {
    Graphic* graphic;
    Canvas* canvas;
    int depth;
    bool raycastTarget;  // as it was at the last raycast
  };
  struct CameraState {
    const Canvas* canvas;
    const Camera* camera;  // its event camera (null for an overlay)
    Matrix4x4 pose;
    float orthographicSize;
  };
  struct MaskState {
    const RectMask* mask;
    Vector4 padding;
  };
  struct Pointer {
    PointerEventData data;
    bool pressed = false;
    bool seen = false;  // reported by a device this frame
    std::vector<Ref<GameObject>> hovered;  // the element under it and its ancestors
    bool cast = false;  // data.pointerCurrentRaycast is the hit at castAt in castState
    Vector2 castAt;
    uint64_t castState = 0;
  };
  // The graphics under the canvases, topmost first; made again when stale.
  void refreshTargets() const;
  // Looks whether anything a raycast depends on changed since the last look
  // (uiState_ moves on when it did).
  void checkUi();
  // The topmost hit, from the kept list.
  RaycastResult raycastTargets(Vector2 screenPoint) const;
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
  // The raycast list and what it was made from (kept by const raycasts too).
  mutable std::vector<Target> targets_;
  mutable std::vector<CameraState> cameras_;
  mutable std::vector<MaskState> masks_;
  mutable std::vector<Graphic*> collected_;
  mutable uint64_t targetsStructure_ = 0, targetsCanvases_ = 0;
  mutable bool targetsMade_ = false;
  UiState seen_;
  // Moves on each time checkUi() finds a change.
  uint64_t uiState_ = 1;
  uint64_t raycasts_ = 0;
  std::vector<GameObject*> hoverChain_;
  std::vector<Ref<GameObject>> hoverBefore_;
  int hovering_ = 0;
};

}  // namespace engine
