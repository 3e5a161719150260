/*
 * Places the active children of the group one after another along the axis by writing their local
 * positions. The same filtered child list feeds both the measuring in contentLength() and the
 * placing in rebuild(), so the two agree on who takes room. A rebuild first fits the group's own
 * size if asked, then reads its rectangle, takes off the padding and walks the children from the
 * top or the left.
 */
#include "engine/ui/LayoutGroup.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(LayoutGroup, Component)

void LayoutGroup::declare(TypeBuilder<LayoutGroup>& t) {
  t.field("axis", &LayoutGroup::axis)
      .field("spacing", &LayoutGroup::spacing)
      .field("padding", &LayoutGroup::padding)
      .field("childAlignment", &LayoutGroup::childAlignment)
      .field("controlChildSize", &LayoutGroup::controlChildSize)
      .field("fitContent", &LayoutGroup::fitContent)
      .method("rebuild", &LayoutGroup::rebuild);
}

namespace {
std::vector<RectTransform*> laidOutChildren(const GameObject& go) {
  std::vector<RectTransform*> out;
  for (const auto& child : go.children())
    if (child->activeSelf())
      if (RectTransform* rt = child->rectTransform()) out.push_back(rt);
  return out;
}
}  // namespace

float LayoutGroup::contentLength() const {
  const bool vertical = axis == LayoutAxis::Vertical;
  std::vector<RectTransform*> kids = laidOutChildren(gameObject());
  // Spacing goes between children, not before the first: three children of 20 with spacing 5 and
  // padding 4 at both ends give 8 + 60 + 10 = 78.
  float total = vertical ? padding.y + padding.w : padding.x + padding.z;
  for (size_t i = 0; i < kids.size(); ++i) {
    Vector2 s = kids[i]->size();
    total += vertical ? s.y : s.x;
    if (i > 0) total += spacing;
  }
  return total;
}

void LayoutGroup::rebuild() {
  RectTransform* self = gameObject().rectTransform();
  if (!self) return;
  const bool vertical = axis == LayoutAxis::Vertical;
  // Must come before rect() is read below, or the children would be placed in the old rectangle.
  if (fitContent) self->setSizeWithCurrentAnchors(vertical ? 1 : 0, contentLength());
  Rect r = self->rect();
  Rect inner{r.x + padding.x, r.y + padding.y, r.width - padding.x - padding.z, r.height - padding.y - padding.w};
  // The nine anchors count row by row, so value 5 gives across 1 (5 % 3 = 2) and along 0.5 (5 / 3
  // = 1): right, middle.
  int a = static_cast<int>(childAlignment);
  float across = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  float along = static_cast<float>(a / 3) * 0.5f;   // 0 upper, 0.5 middle, 1 lower
  std::vector<RectTransform*> kids = laidOutChildren(gameObject());
  float used = contentLength() - (vertical ? padding.y + padding.w : padding.x + padding.z);
  if (vertical) {
    // y is the top edge of the next child. With inner height 190, 90 used and along 0.5, the
    // column starts 50 below the inner top.
    float y = inner.yMax() - (inner.height - used) * along;
    for (RectTransform* k : kids) {
      // Set before size() is read, since the alignment across needs the new width.
      if (controlChildSize) k->setSizeWithCurrentAnchors(0, inner.width);
      Vector2 s = k->size();
      Vector2 pv = k->pivot();
      float x = inner.xMin() + (inner.width - s.x) * across + s.x * pv.x;
      float z = k->localPosition().z;
      // The position is that of the pivot, which lies s.y * (1 - pv.y) below the child's top edge.
      k->setLocalPosition({x, y - s.y * (1 - pv.y), z});
      y -= s.y + spacing;
    }
  } else {
    // A row goes left to right; "upper/middle/lower" places it across.
    float x = inner.xMin() + (inner.width - used) * across;
    for (RectTransform* k : kids) {
      if (controlChildSize) k->setSizeWithCurrentAnchors(1, inner.height);
      Vector2 s = k->size();
      Vector2 pv = k->pivot();
      float y = inner.yMax() - (inner.height - s.y) * along - s.y * (1 - pv.y);
      float z = k->localPosition().z;
      k->setLocalPosition({x + s.x * pv.x, y, z});
      x += s.x + spacing;
    }
  }
}

}  // namespace engine
