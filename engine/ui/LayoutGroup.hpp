// Lays out the children of its object in a column (or a row), in sibling
// order, the way lists of entries and links need it: each child keeps its
// own size unless the group controls it, and the group can grow its own
// rectangle to fit them (the content of a scroll list). Inactive children
// take no room. The layout is applied every frame after the updates and on
// rebuild(), so children added in one frame are in place before it is drawn.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/ui/TextLayout.hpp"

namespace engine {

enum class LayoutAxis { Vertical, Horizontal };
GRENDIVAR_ENUM_NAMES(LayoutAxis, "Vertical", "Horizontal")

class LayoutGroup : public Component {
  GRENDIVAR_COMPONENT(LayoutGroup)

 public:
  LayoutAxis axis = LayoutAxis::Vertical;
  float spacing = 0;
  Vector4 padding{};  // x left, y bottom, z right, w top
  // Where the children sit: a column starts at the top (Upper...), middle or
  // bottom and aligns them left, centre or right; a row likewise across.
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // Stretch each child across the axis to the group's inner width (height).
  bool controlChildSize = false;
  // Grow or shrink the group along the axis to fit the children.
  bool fitContent = false;

  void rebuild();
  // The room the children take along the axis, padding included.
  float contentLength() const;

  void LateUpdate() override { rebuild(); }
  void OnEnable() override { rebuild(); }
  static void declare(TypeBuilder<LayoutGroup>& t);
};

}  // namespace engine
