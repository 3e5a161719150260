/*
 * Scales a UI element about its centre until it covers its parent, keeping its proportions. The
 * design size is fixed at start and reapplied each frame, so repeated fits do not compound.
 */
#include "game/vantrel/ui/safeArea/UICoverFit.hpp"

#include <algorithm>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"

GRENDIVAR_DEFINE_COMPONENT(UICoverFit, engine::Behaviour)

void UICoverFit::declare(engine::TypeBuilder<UICoverFit>& t) {
  GRENDIVAR_FIELDS(t, designSize);
  t.method("fit", &UICoverFit::fit);
}

void UICoverFit::Start() {
  // Has to run before the first fit(), which overwrites the element's own size.
  if (engine::RectTransform* rt = gameObject().rectTransform())
    if (designSize.x <= 0 || designSize.y <= 0) designSize = rt->rect().size();
  fit();
}

// Late, after the canvas has followed this frame's screen.
void UICoverFit::LateUpdate() { fit(); }

void UICoverFit::fit() {
  engine::RectTransform* rt = gameObject().rectTransform();
  engine::GameObject* parent = gameObject().parent();
  engine::RectTransform* area = parent ? parent->rectTransform() : nullptr;
  if (!rt || !area || designSize.x <= 0 || designSize.y <= 0) return;
  const engine::Vector2 room = area->rect().size();
  // The larger ratio covers both axes: a 1600 x 800 design in a 1000 x 1000 parent gives
  // max(0.625, 1.25) = 1.25, so 2000 x 1000.
  const float k = std::max(room.x / designSize.x, room.y / designSize.y);
  rt->setAnchorMin({0.5f, 0.5f});
  rt->setAnchorMax({0.5f, 0.5f});
  rt->setPivot({0.5f, 0.5f});
  rt->setAnchoredPosition({0, 0});
  rt->setSizeDelta({designSize.x * k, designSize.y * k});
}
