/*
 * Computes a mask's clipping box by insetting the rectangle in local space first, so the padding
 * follows the object's scale and rotation.
 */
#include "engine/ui/RectMask.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/ui/RectTransformUtility.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(RectMask, Component)

void RectMask::declare(TypeBuilder<RectMask>& t) { t.field("padding", &RectMask::padding); }

Rect RectMask::worldClipRect() const {
  RectTransform* rt = gameObject().rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  // On a rectangle from 0 to 100, insets of 60 on both sides give x0 = 60 and x1 = 40; x1 then
  // becomes 60, a zero width.
  float x0 = r.xMin() + padding.x, y0 = r.yMin() + padding.y;
  float x1 = r.xMax() - padding.z, y1 = r.yMax() - padding.w;
  // Insets larger than the rectangle leave nothing visible, not a flipped box.
  if (x1 < x0) x1 = x0;
  if (y1 < y0) y1 = y0;
  return RectTransformUtility::worldBounds(*rt, {x0, y0, x1 - x0, y1 - y0});
}

}  // namespace engine
