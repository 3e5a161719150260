/*
 * Holds a box size without sign and hands it to the collider base as one box shape.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include <cmath>

#include "engine/core/FieldCodec.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(BoxCollider2D, Collider2D)

void BoxCollider2D::declare(TypeBuilder<BoxCollider2D>& t) { t.field("size", &BoxCollider2D::size_); }

void BoxCollider2D::setSize(Vector2 size) {
  size = {std::fabs(size.x), std::fabs(size.y)};
  // An unchanged size does not report a shape change.
  if (size == size_) return;
  size_ = size;
  shapeChanged();
}

void BoxCollider2D::collectShapes(std::vector<ColliderShape>& out) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  // The declared field refers to size_ directly, past setSize, so the sign is dropped here too.
  s.size = {std::fabs(size_.x), std::fabs(size_.y)};
  out.push_back(s);
}

}  // namespace engine
