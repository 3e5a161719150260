// A box collider: `size` (width, height) around the object's position plus
// `offset`, turned with the object and scaled by its scale.
#pragma once

#include "engine/physics/Collider2D.hpp"

namespace engine {

class BoxCollider2D : public Collider2D {
  GRENDIVAR_COMPONENT(BoxCollider2D)

 public:
  BoxCollider2D() = default;

  Vector2 size() const { return size_; }
  // Negative sizes count as their absolute value.
  void setSize(Vector2 size);

  static void declare(TypeBuilder<BoxCollider2D>& t);

 protected:
  void collectShapes(std::vector<ColliderShape>& out) const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace engine
