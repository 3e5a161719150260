/*
 * Forwards static calls to the physics world of the current engine::World. The gravity calls use
 * current(), which makes that world on first use; the queries and syncTransforms use find(), so
 * without one they create nothing and return empty-handed.
 */
#include "engine/physics/Physics2D.hpp"

#include "engine/core/Gizmos.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

Vector2 Physics2D::gravity() { return PhysicsWorld::current().gravity(); }

void Physics2D::setGravity(Vector2 g) { PhysicsWorld::current().setGravity(g); }

namespace {
// With the debug drawing on, every circle query shows where it looked: red
// when it found something, green when it did not.
void drawQuery(Vector2 point, float radius, bool found) {
  if (!Gizmos::enabled()) return;
  Gizmos::circle({point.x, point.y, 0}, radius, found ? Color(0.95f, 0.25f, 0.2f) : Color(0.3f, 0.9f, 0.35f));
}
}  // namespace

Collider2D* Physics2D::overlapCircle(Vector2 point, float radius, LayerMask layerMask) {
  PhysicsWorld* w = PhysicsWorld::find();
  if (!w) return nullptr;
  Collider2D* hit = w->overlapCircleFirst(point, radius, layerMask.value);
  drawQuery(point, radius, hit != nullptr);
  return hit;
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vector2 point, float radius, LayerMask layerMask) {
  std::vector<Collider2D*> found;
  overlapCircleAll(point, radius, layerMask, found);
  return found;
}

void Physics2D::overlapCircleAll(Vector2 point, float radius, LayerMask layerMask, std::vector<Collider2D*>& out) {
  // Emptied before the world is looked up, so a reused list holds no old hits when there is no
  // world.
  out.clear();
  if (PhysicsWorld* w = PhysicsWorld::find()) {
    // With firstOnly false every hit is kept, sorted oldest first.
    w->overlapCircle(point, radius, layerMask.value, false, out);
    drawQuery(point, radius, !out.empty());
  }
}

void Physics2D::syncTransforms() {
  if (PhysicsWorld* w = PhysicsWorld::find()) w->syncTransforms();
}

}  // namespace engine
