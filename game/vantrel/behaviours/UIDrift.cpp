/*
 * Drifts a UI element sideways, wrapping it round its parent, while a sine bobs it about its
 * starting height. The position is rebuilt each frame from the private x_, t_ and origin_, so a
 * move made by other code is overwritten.
 */
#include "game/vantrel/behaviours/UIDrift.hpp"

#include <cmath>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Time.hpp"

GRENDIVAR_DEFINE_COMPONENT(UIDrift, engine::Behaviour)

void UIDrift::declare(engine::TypeBuilder<UIDrift>& t) { GRENDIVAR_FIELDS(t, speed, bobHeight, bobPeriod, phase); }

void UIDrift::Start() {
  if (engine::RectTransform* rt = gameObject().rectTransform()) origin_ = rt->anchoredPosition();
  x_ = origin_.x;
  // phase is in seconds, not radians: half of bobPeriod starts the bob half a cycle on.
  t_ = phase;
}

void UIDrift::Update() {
  engine::RectTransform* rt = gameObject().rectTransform();
  if (!rt) return;
  const float dt = engine::Time::deltaTime();
  t_ += dt;
  x_ += speed * dt;
  // Out of the parent's rectangle on one side: in again on the other.
  if (engine::GameObject* p = gameObject().parent(); p && p->rectTransform() && speed != 0) {
    const float half = p->rectTransform()->rect().width / 2;
    const float own = rt->rect().width;
    // With a parent 800 wide and an element of 100, span is 900: a centred element drifting right
    // past 450 reappears at -450, just outside the left edge.
    const float span = 2 * half + own;
    const float anchorX = (rt->anchorMin().x - 0.5f) * 2 * half;  // the anchor's place from the parent's centre
    const float at = anchorX + x_;
    if (speed > 0 && at - own / 2 > half) x_ -= span;
    if (speed < 0 && at + own / 2 < -half) x_ += span;
  }
  // A period of zero or less turns the bob off and avoids the division.
  const float bob = bobPeriod > 0 ? bobHeight * std::sin(t_ * 2 * engine::mathf::PI / bobPeriod) : 0;
  rt->setAnchoredPosition({x_, origin_.y + bob});
}
