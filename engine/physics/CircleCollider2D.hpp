// A circle collider: `radius` around the object's position plus `offset`.
// A scaled object scales the radius by the larger of its x and y scale.
#pragma once

#include "engine/physics/Collider2D.hpp"

namespace engine {

class CircleCollider2D : public Collider2D {
  GRENDIVAR_COMPONENT(CircleCollider2D)

 public:
  CircleCollider2D() = default;

  float radius() const { return radius_; }
  void setRadius(float radius);  // negative counts as its absolute value

  static void declare(TypeBuilder<CircleCollider2D>& t);

 protected:
  void collectShapes(std::vector<ColliderShape>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
