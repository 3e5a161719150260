/*
 * Works out a rectangle's size and local position from its anchors, pivot, size delta and anchored
 * position, and turns positions, corner offsets and sizes set by callers back into those stored
 * values. The parent's rectangle feeds both directions, so results follow the chain of parents.
 * Only the size is cached, under kRect.
 */
#include "engine/core/RectTransform.hpp"

#include "engine/core/FieldCodec.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(RectTransform, Transform)

void RectTransform::declare(TypeBuilder<RectTransform>&) {}  // written by the loader itself

Rect RectTransform::parentRect() const {
  Transform* p = parent();
  if (p && p->isRect()) return static_cast<RectTransform*>(p)->rect();
  return {};
}

Vector2 RectTransform::size() const {
  if (!isFresh(kRect)) {
    Rect p = parentRect();
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of -20, the width is 0.5 *
    // 800 - 20 = 380.
    size_ = {(anchorMax_.x - anchorMin_.x) * p.width + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * p.height + sizeDelta_.y};
    setFresh(kRect);
  }
  return size_;
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::anchorReference(const Rect& p) const {
  Vector2 minPos{p.x + anchorMin_.x * p.width, p.y + anchorMin_.y * p.height};
  Vector2 maxPos{p.x + anchorMax_.x * p.width, p.y + anchorMax_.y * p.height};
  return {mathf::lerp(minPos.x, maxPos.x, pivot_.x), mathf::lerp(minPos.y, maxPos.y, pivot_.y)};
}

Vector3 RectTransform::localPosition() const {
  Vector2 ref = anchorReference(parentRect());
  return {ref.x + anchored_.x, ref.y + anchored_.y, anchored_.z};
}

// The inverse of localPosition(): the anchor reference is taken off x and y, while z is stored as
// given.
void RectTransform::setLocalPosition(Vector3 p) {
  Vector2 ref = anchorReference(parentRect());
  assign(anchored_, Vector3{p.x - ref.x, p.y - ref.y, p.z});
}

Vector2 RectTransform::offsetMin() const {
  return {anchored_.x - sizeDelta_.x * pivot_.x, anchored_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  return {anchored_.x + sizeDelta_.x * (1 - pivot_.x), anchored_.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5 and an
// offset of 10, the size delta shrinks by 10 and the position moves by 5, so offsetMax() is
// unchanged.
void RectTransform::setOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  Vector2 size = sizeDelta_;
  Vector3 at = anchored_;
  size -= offset;
  at.x += offset.x * (1 - pivot_.x);
  at.y += offset.y * (1 - pivot_.y);
  assign(sizeDelta_, size);
  assign(anchored_, at);
}

void RectTransform::setOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  Vector2 size = sizeDelta_;
  Vector3 at = anchored_;
  size += offset;
  at.x += offset.x * pivot_.x;
  at.y += offset.y * pivot_.y;
  assign(sizeDelta_, size);
  assign(anchored_, at);
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float value) {
  Rect p = parentRect();
  Vector2 size = sizeDelta_;
  // Axis 0 is the width; any other value sets the height.
  if (axis == 0)
    size.x = value - p.width * (anchorMax_.x - anchorMin_.x);
  else
    size.y = value - p.height * (anchorMax_.y - anchorMin_.y);
  assign(sizeDelta_, size);
}

}  // namespace engine
