#include "engine/physics/Physics2D.hpp"

#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

Vector2 Physics2D::gravity() { return PhysicsWorld::current().gravity(); }

void Physics2D::setGravity(Vector2 g) { PhysicsWorld::current().setGravity(g); }

Collider2D* Physics2D::overlapCircle(Vector2 point, float radius, LayerMask layerMask) {
  PhysicsWorld* w = PhysicsWorld::find();
  return w ? w->overlapCircleFirst(point, radius, layerMask.value) : nullptr;
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vector2 point, float radius, LayerMask layerMask) {
  std::vector<Collider2D*> found;
  overlapCircleAll(point, radius, layerMask, found);
  return found;
}

void Physics2D::overlapCircleAll(Vector2 point, float radius, LayerMask layerMask, std::vector<Collider2D*>& out) {
  out.clear();
  if (PhysicsWorld* w = PhysicsWorld::find()) w->overlapCircle(point, radius, layerMask.value, false, out);
}

void Physics2D::syncTransforms() {
  if (PhysicsWorld* w = PhysicsWorld::find()) w->syncTransforms();
}

}  // namespace engine
