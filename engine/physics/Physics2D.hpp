// The game's questions to the physics world of the current engine::World,
// and its settings.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/Layers.hpp"

namespace engine {

class Collider2D;

class Physics2D {
 public:
  // Every layer but "Ignore Raycast".
  static constexpr LayerMask DefaultLayers{~layers::bit(layers::IgnoreRaycast)};
  static constexpr LayerMask AllLayers{0xFFFFFFFFu};

  // (0, -9.81) metres per second squared unless the content says otherwise.
  static Vector2 gravity();
  static void setGravity(Vector2 g);

  // Colliders on the layers of `layerMask` that touch the circle, triggers
  // included, as the last physics step placed them (or as they were built,
  // if they are new). The first is the one created earliest; the list is in
  // creation order. A negative radius finds nothing.
  static Collider2D* overlapCircle(Vector2 point, float radius, LayerMask layerMask = DefaultLayers);
  static std::vector<Collider2D*> overlapCircleAll(Vector2 point, float radius, LayerMask layerMask = DefaultLayers);
  // The same into `out` (emptied first), which keeps its room.
  static void overlapCircleAll(Vector2 point, float radius, LayerMask layerMask, std::vector<Collider2D*>& out);

  // Brings the physics world up to date with transforms moved by code, at
  // once rather than at the next step (queries after a teleport in the same frame).
  static void syncTransforms();

  // The collision matrix (see Layers.hpp).
  static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true) {
    PhysicsLayers::setCollision(layerA, layerB, !ignore);
  }
  static bool getIgnoreLayerCollision(int layerA, int layerB) { return !PhysicsLayers::collides(layerA, layerB); }
};

}  // namespace engine
