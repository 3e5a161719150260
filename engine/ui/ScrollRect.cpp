/*
 * Moves a content rectangle within a viewport in answer to drags, the wheel, direct sets and its
 * own glide. Nearly every path works out a wanted position, corrects it with calculateOffset() and
 * hands it to setContentAnchoredPosition(), which holds the locked axes and tells the listeners. A
 * drag places the content from the point where it began, while LateUpdate() measures the speed;
 * once the drag ends, LateUpdate() spends that speed as a glide or springs the content back.
 */
#include "engine/ui/ScrollRect.hpp"

#include "engine/core/FieldCodec.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/RectTransformUtility.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(ScrollRect, Component)

void ScrollRect::declare(TypeBuilder<ScrollRect>& t) {
  t.field("content", &ScrollRect::content)
      .field("viewport", &ScrollRect::viewport)
      .field("horizontal", &ScrollRect::horizontal)
      .field("vertical", &ScrollRect::vertical)
      .field("movementType", &ScrollRect::movementType)
      .field("elasticity", &ScrollRect::elasticity)
      .field("inertia", &ScrollRect::inertia)
      .field("decelerationRate", &ScrollRect::decelerationRate)
      .field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject().rectTransform();
}

void ScrollRect::bounds(Rect& view, Rect& contentBounds) const {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  view = v ? v->rect() : Rect{};
  contentBounds = {};
  if (!v || !c) return;
  // The content's corners in the viewport's own space.
  Matrix4x4 m = v->worldToLocalMatrix() * c->localToWorldMatrix();
  Rect r = c->rect();
  Vector3 a = m.multiplyPoint({r.xMin(), r.yMin(), 0});
  Vector3 b = m.multiplyPoint({r.xMax(), r.yMax(), 0});
  // Two opposite corners describe the box as long as the content is not rotated against the
  // viewport; min and fabs cover a mirrored scale.
  contentBounds = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Returns the correction still needed after the content has moved by delta; zero means that the
// move is allowed as it is.
Vector2 ScrollRect::calculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted || !content) return offset;
  Rect view, cb;
  bounds(view, cb);
  cb.x += delta.x;
  cb.y += delta.y;
  // With a view of 0 to 100, content from -150 to 90 leaves 10 free at the top and returns 10;
  // content from 20 to 260 leaves 20 free at the bottom and returns -20.
  auto axis = [](float vMin, float vMax, float cMin, float cMax, float pivot) {
    float cSize = cMax - cMin, vSize = vMax - vMin;
    if (cSize < vSize) {
      // A content smaller than the view stays where its pivot puts it.
      float excess = vSize - cSize;
      // Pads the content to the view's size. Content of 40 in a view of 100 with pivot 1 gets all
      // 60 below it, so it rests against the top.
      cMin -= excess * pivot;
      cMax += excess * (1 - pivot);
    }
    float toTop = vMax - cMax;
    float toBottom = vMin - cMin;
    if (toTop > 0.001f) return toTop;
    if (toBottom < -0.001f) return toBottom;
    return 0.0f;
  };
  Vector2 pivot = content->pivot();
  if (horizontal) offset.x = axis(view.xMin(), view.xMax(), cb.xMin(), cb.xMax(), pivot.x);
  if (vertical) offset.y = axis(view.yMin(), view.yMax(), cb.yMin(), cb.yMax(), pivot.y);
  return offset;
}

namespace {
// A move measured in the viewport's space, in the content's parent space.
Vector2 viewToContentParent(const RectTransform& view, const RectTransform& content, Vector2 d) {
  // Goes through world space because the viewport and the content's parent may differ in scale or
  // rotation.
  Vector3 world = view.localToWorldMatrix().multiplyVector({d.x, d.y, 0});
  Transform* parent = content.parent();
  Vector3 local = parent ? parent->worldToLocalMatrix().multiplyVector(world) : world;
  return {local.x, local.y};
}
}  // namespace

void ScrollRect::setContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 now = c->anchoredPosition();
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  // An unchanged position stops here, so listeners hear only of real moves.
  if (p == now) return;
  c->setAnchoredPosition(p);
  notify();
}

bool ScrollRect::localPoint(const PointerEventData& e, Vector2& out) const {
  RectTransform* v = viewRect();
  return v && RectTransformUtility::screenPointToLocalPointInRectangle(*v, e.position, e.pressEventCamera.get(), out);
}

float ScrollRect::rubber(float overStretch, float viewSize) const {
  if (viewSize <= 0) return 0;
  // The result grows with the pull but stays below viewSize: a pull of 100 in a view of 100 gives
  // 100 * (1 - 1 / 1.55), about 35.
  float k = 1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1);
  return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !content) return;
  // From where the finger came down, so the content stays under that spot
  // instead of lagging behind by the drag threshold.
  PointerEventData at = e;
  at.position = e.pressPosition;
  // If the point cannot be found, dragging_ is not set and OnDrag() ignores the moves that follow.
  if (!localPoint(at, pointerStartLocal_)) return;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::Left || !content) return;
  Vector2 local;
  if (!localPoint(e, local)) return;
  RectTransform* v = viewRect();
  // Measured from the start of the drag rather than from the last event, so corrections at the
  // edge do not add up and the content meets the finger again on the way back.
  Vector2 p = contentStart_ + viewToContentParent(*v, *content, local - pointerStartLocal_);
  Vector2 now = content->anchoredPosition();
  Vector2 offset = calculateOffset(p - now);
  if (movementType == MovementType::Clamped) {
    p += offset;
  } else if (movementType == MovementType::Elastic) {
    Rect view = v->rect();
    // Past the edge the content follows the finger less and less.
    if (offset.x != 0) p.x += offset.x + rubber(-offset.x, view.width);
    // Adding the offset alone would put the content exactly at the edge; rubber() then gives back
    // a damped part of the overshoot.
    if (offset.y != 0) p.y += offset.y + rubber(-offset.y, view.height);
  }
  setContentAnchoredPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  // velocity_ is left as LateUpdate() last measured it, which is what starts the glide.
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content) return;
  Vector2 d = e.scrollDelta;
  if (vertical && !horizontal) d.x = 0;
  if (horizontal && !vertical) {
    // A list that only scrolls sideways also obeys an ordinary wheel: the larger of the two deltas
    // drives x.
    if (std::fabs(d.x) < std::fabs(d.y)) d.x = d.y;
    d.y = 0;
  }
  // Wheel away from the player shows what lies above: the content goes down.
  Vector2 p = content->anchoredPosition() + viewToContentParent(*viewRect(), *content, {d.x * scrollSensitivity, -d.y * scrollSensitivity});
  // Elastic is held at the edge here too, so the wheel causes no overshoot.
  if (movementType != MovementType::Unrestricted) p += calculateOffset(p - content->anchoredPosition());
  velocity_ = {};
  setContentAnchoredPosition(p);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  // Keeps the first frame after enabling from measuring a speed against an old position.
  hasPrev_ = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = World::current().time().unscaledDeltaTime;
  // The speed measurement below divides by dt.
  if (dt <= 0) return;
  Vector2 pos = c->anchoredPosition();
  Vector2 offset = calculateOffset({});
  // A nonzero offset alone is enough to enter, so content that has changed size while at rest is
  // also brought back.
  if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
    for (int axis = 0; axis < 2; ++axis) {
      bool on = axis == 0 ? horizontal : vertical;
      float& p = axis == 0 ? pos.x : pos.y;
      float& v = axis == 0 ? velocity_.x : velocity_.y;
      float off = axis == 0 ? offset.x : offset.y;
      if (!on) {
        v = 0;
        continue;
      }
      if (movementType == MovementType::Elastic && off != 0) {
        // Spring back towards the edge; the glide ends there.
        float k = 3.0f / std::max(elasticity, 0.01f);
        // The exponential makes the spring independent of the frame rate. With elasticity 0.1, k
        // is 30, and a frame of 0.02 s covers 1 - exp(-0.6), about 45% of the way.
        float step = off * (1 - std::exp(-k * dt));
        // An exponential approach never quite arrives, so the last half unit is taken in one step.
        p += std::fabs(off - step) < 0.5f ? off : step;
        v = 0;
      } else if (inertia) {
        // At a rate of 0.135, half a second leaves about 37% of the speed. Below 1 unit per second
        // it is cut to zero so that the glide ends.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Checks the position after the glide step, before it is applied; an axis that hits the edge
      // loses its speed.
      Vector2 o = calculateOffset(pos - c->anchoredPosition());
      pos += o;
      if (o.x != 0) velocity_.x = 0;
      if (o.y != 0) velocity_.y = 0;
    }
    setContentAnchoredPosition(pos);
  }
  if (dragging_ && inertia && hasPrev_) {
    Vector2 measured = (c->anchoredPosition() - prevPosition_) / dt;
    // Smooths the measured speed: a 0.02 s frame blends in 20%, one of 0.1 s or longer replaces
    // it. Holding the finger still before letting go therefore lets the speed die away.
    float t = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (measured - velocity_) * t;
  }
  // Taken every frame, dragging or not, so the first frame of a drag already has a recent position
  // to measure from.
  prevPosition_ = c->anchoredPosition();
  hasPrev_ = true;
}

float ScrollRect::verticalNormalizedPosition() const {
  Rect view, cb;
  bounds(view, cb);
  if (cb.height <= view.height + 1e-3f) return 0;
  // With a view of 100 and content of 300, a content bottom 50 below the view's bottom reads 50 /
  // 200 = 0.25.
  return (view.yMin() - cb.yMin()) / (cb.height - view.height);
}

void ScrollRect::setVerticalNormalizedPosition(float value) {
  Rect view, cb;
  bounds(view, cb);
  if (!content || cb.height <= view.height + 1e-3f) return;
  // The inverse of the getter: for the same sizes, a value of 1 puts the content's bottom 200
  // below the view's, so the tops meet.
  float wantMin = view.yMin() - mathf::clamp01(value) * (cb.height - view.height);
  Vector2 d = viewToContentParent(*viewRect(), *content, {0, wantMin - cb.yMin()});
  velocity_ = {};
  setContentAnchoredPosition(content->anchoredPosition() + d);
}

float ScrollRect::horizontalNormalizedPosition() const {
  Rect view, cb;
  bounds(view, cb);
  if (cb.width <= view.width + 1e-3f) return 0;
  return (view.xMin() - cb.xMin()) / (cb.width - view.width);
}

void ScrollRect::setHorizontalNormalizedPosition(float value) {
  Rect view, cb;
  bounds(view, cb);
  if (!content || cb.width <= view.width + 1e-3f) return;
  float wantMin = view.xMin() - mathf::clamp01(value) * (cb.width - view.width);
  Vector2 d = viewToContentParent(*viewRect(), *content, {wantMin - cb.xMin(), 0});
  // A glide still under way would carry the content off the position just set.
  velocity_ = {};
  setContentAnchoredPosition(content->anchoredPosition() + d);
}

int ScrollRect::addValueChangedListener(std::function<void(Vector2)> listener) {
  // Ids count upwards and are not reused on removal, so an old id cannot remove a newer listener.
  int id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void ScrollRect::removeValueChangedListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

void ScrollRect::notify() {
  if (listeners_.empty()) return;
  Vector2 v{horizontalNormalizedPosition(), verticalNormalizedPosition()};
  // The copy lets a listener add or remove listeners while being called. Such changes count from
  // the next notification; one removed during this round is still called in it.
  auto copy = listeners_;
  for (auto& l : copy) l.second(v);
}

}  // namespace engine
