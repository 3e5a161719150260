// A rectangular mask: the graphics of its object and of everything below it
// are drawn, and take the pointer, only inside its rectangle shrunk by the
// padding insets. Masks nest: an element below two masks is clipped by both.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

class RectTransform;

class RectMask : public Component {
  GRENDIVAR_COMPONENT(RectMask)

 public:
  // Insets in the mask's own units: x left, y bottom, z right, w top.
  // Negative insets widen the clipping rectangle.
  Vector4 padding{};

  float left() const { return padding.x; }
  float bottom() const { return padding.y; }
  float right() const { return padding.z; }
  float top() const { return padding.w; }
  void setTop(float v) { padding.w = v; }

  // The clipping rectangle in canvas world space (screen pixels): the
  // bounding box of the padded rectangle through the object's transform.
  Rect worldClipRect() const;
  bool contains(Vector2 worldPoint) const { return worldClipRect().contains(worldPoint); }

  static void declare(TypeBuilder<RectMask>& t);
};

}  // namespace engine
