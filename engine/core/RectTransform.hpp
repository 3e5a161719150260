// The transform of a UI element: a rectangle placed by anchors in its
// parent's rectangle, a pivot, and an anchored position.
//
// With the parent's rectangle P (in the parent's local space), the element's
// size is (anchorMax - anchorMin) * P.size + sizeDelta, and its local
// position is the anchor reference point lerp(P.min + anchorMin * P.size,
// P.min + anchorMax * P.size, pivot) plus the anchored position. A parent
// without a rectangle counts as a rectangle of size zero at its origin.
#pragma once

#include "engine/core/Transform.hpp"

namespace engine {

class RectTransform : public Transform {
  GRENDIVAR_COMPONENT(RectTransform)

 public:
  RectTransform() : Transform(true) {}

  Vector2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vector2 v) { assign(anchorMin_, v); }
  Vector2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vector2 v) { assign(anchorMax_, v); }
  Vector2 pivot() const { return pivot_; }
  void setPivot(Vector2 v) { assign(pivot_, v); }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vector2 v) { assign(sizeDelta_, v); }

  Vector2 anchoredPosition() const { return {anchored_.x, anchored_.y}; }
  void setAnchoredPosition(Vector2 p) { assign(anchored_, Vector3{p.x, p.y, anchored_.z}); }
  Vector3 anchoredPosition3D() const { return anchored_; }
  void setAnchoredPosition3D(Vector3 p) { assign(anchored_, p); }

  // Offsets of the lower-left and upper-right corners from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void setOffsetMin(Vector2 v);
  void setOffsetMax(Vector2 v);
  // Sets the size along one axis while keeping the anchors.
  void setSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in this element's own local space (its pivot at 0, 0).
  Rect rect() const;
  // Kept like the world values (see Transform.hpp).
  Vector2 size() const;

  Vector3 localPosition() const override;
  void setLocalPosition(Vector3 p) override;

  // A canvas drives its root rectangle from the screen; it sets the root's
  // size directly (the parent of a canvas root has no rectangle).
  static void declare(TypeBuilder<RectTransform>& t);

 private:
  Rect parentRect() const;
  Vector2 anchorReference(const Rect& parent) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector3 anchored_{};
  mutable Vector2 size_{};  // cached: fresh with kRect
};

}  // namespace engine
