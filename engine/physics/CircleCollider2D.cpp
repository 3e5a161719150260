/*
 * Holds a circle radius without sign and hands it to the collider base as one circle shape.
 */
#include "engine/physics/CircleCollider2D.hpp"

#include <cmath>

#include "engine/core/FieldCodec.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(CircleCollider2D, Collider2D)

void CircleCollider2D::declare(TypeBuilder<CircleCollider2D>& t) { t.field("radius", &CircleCollider2D::radius_); }

void CircleCollider2D::setRadius(float radius) {
  radius = std::fabs(radius);
  // Compared after the sign is dropped: -0.5 on a radius of 0.5 changes nothing.
  if (radius == radius_) return;
  radius_ = radius;
  shapeChanged();
}

void CircleCollider2D::collectShapes(std::vector<ColliderShape>& out) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  // The declared field bypasses setRadius, so the sign is dropped again.
  s.radius = std::fabs(radius_);
  out.push_back(s);
}

}  // namespace engine
