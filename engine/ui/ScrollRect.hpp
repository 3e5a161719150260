// A scroll list: the player drags the content inside the viewport; after the
// release it glides on with inertia and slows down. Clamped keeps the
// content inside the viewport at all times, Elastic lets it overshoot while
// dragged and springs it back, Unrestricted does neither. The mouse wheel
// scrolls too. Elements inside (buttons) keep their clicks: a press that
// does not travel the drag threshold is theirs, a drag is the list's.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/ui/UIEvents.hpp"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };
GRENDIVAR_ENUM_NAMES(MovementType, "Unrestricted", "Elastic", "Clamped")

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  GRENDIVAR_COMPONENT(ScrollRect)

 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this object's rectangle when unset
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  float elasticity = 0.1f;  // seconds the spring-back takes, roughly
  bool inertia = true;
  // Share of the velocity left after one second of gliding.
  float decelerationRate = 0.135f;
  float scrollSensitivity = 20;  // canvas units per wheel step

  Vector2 velocity() const { return velocity_; }
  void setVelocity(Vector2 v) { velocity_ = v; }
  void stopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // 0 = content at its bottom (left) end, 1 = at its top (right) end. A
  // content no larger than the viewport reads 0 and ignores a set.
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const;
  void setHorizontalNormalizedPosition(float v);

  // Called with the normalised position (x, y) whenever the content moves.
  int addValueChangedListener(std::function<void(Vector2)> listener);
  void removeValueChangedListener(int id);

  void LateUpdate() override;
  void OnDisable() override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  static void declare(TypeBuilder<ScrollRect>& t);

 private:
  RectTransform* viewRect() const;
  // Content and viewport bounds in the viewport's local space.
  void bounds(Rect& view, Rect& contentBounds) const;
  // How far the content must move to sit inside the viewport.
  Vector2 calculateOffset(Vector2 delta) const;
  void setContentAnchoredPosition(Vector2 p);
  bool localPoint(const PointerEventData& e, Vector2& out) const;
  float rubber(float overStretch, float viewSize) const;
  void notify();

  bool dragging_ = false;
  Vector2 velocity_;
  Vector2 pointerStartLocal_;
  Vector2 contentStart_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
  std::vector<std::pair<int, std::function<void(Vector2)>>> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine
