/*
 * Start records every child that has a RectTransform together with its original place, then apply
 * positions them all. LateUpdate compares the canvas's shape with the one last applied and calls
 * apply again only when it has crossed the limit. Children added after Start are not laid out, and
 * the recorded places are what bring the row back after a spell as squares.
 */
#include "game/robotgame/src/robotGameUI/select/uiSelectLevelLayout.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/ui/Canvas.hpp"

GRENDIVAR_DEFINE_COMPONENT(uiSelectLevelLayout, engine::Behaviour)

void uiSelectLevelLayout::declare(engine::TypeBuilder<uiSelectLevelLayout>& t) {
  GRENDIVAR_FIELDS(t, wideAspect, perPage, pageWidth, squareSpacing, squareY, squareScale);
  t.method("apply", &uiSelectLevelLayout::apply);
}

void uiSelectLevelLayout::Start() {
  for (const auto& child : gameObject().children()) {
    engine::RectTransform* rt = child->rectTransform();
    if (!rt) continue;
    // Both lists grow together, so index i means the same icon in each. The order of the children
    // also decides their page and slot.
    icons_.emplace_back(child.get());
    rowPlaces_.push_back(rt->anchoredPosition());
  }
  apply();
}

bool uiSelectLevelLayout::wantsSquare() const {
  const engine::Canvas* canvas = gameObject().getComponentInParent<engine::Canvas>();
  const engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
  const engine::RectTransform* area = root ? root->rectTransform() : nullptr;
  // Without a canvas to measure, the row is kept.
  if (!area) return false;
  const engine::Vector2 size = area->rect().size();
  // 1024 by 768 gives 1.33 and a square, 1920 by 1080 gives 1.78 and the row. The height test
  // comes first to avoid dividing by zero.
  return size.y > 0 && size.x / size.y < wideAspect;
}

void uiSelectLevelLayout::LateUpdate() {
  if (wantsSquare() != square_ || !applied_) apply();
}

void uiSelectLevelLayout::apply() {
  square_ = wantsSquare();
  applied_ = true;
  // n divides the index below, so it must be positive.
  const int n = perPage > 0 ? perPage : 4;
  for (size_t i = 0; i < icons_.size(); ++i) {
    engine::GameObject* icon = icons_[i].get();
    engine::RectTransform* rt = icon ? icon->rectTransform() : nullptr;
    if (!rt) continue;
    if (!square_) {
      rt->setAnchoredPosition(rowPlaces_[i]);
      rt->setLocalScale({1, 1, 1});
      continue;
    }
    // Icon 6 with four to a page is page 1, slot 2: left column, lower row. With the default sizes
    // that is x = 2000 - 190 = 1810 and y = -10 - 175 = -185.
    const int page = static_cast<int>(i) / n, slot = static_cast<int>(i) % n;
    const float column = slot % 2 == 0 ? -0.5f : 0.5f;
    const float row = slot < 2 ? 0.5f : -0.5f;
    rt->setAnchoredPosition({pageWidth * static_cast<float>(page) + column * squareSpacing.x, squareY + row * squareSpacing.y});
    rt->setLocalScale({squareScale, squareScale, 1});
  }
}
