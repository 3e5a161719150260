/*
 * Gives the caller's registry the body type and four collider types, after installing the layer
 * names, which go through PhysicsLayers and not into `types`.
 */
#include "engine/physics/PhysicsTypes.hpp"

#include "engine/core/TypeInfo.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/TileGroundCollider2D.hpp"

namespace engine {

void registerPhysicsTypes(TypeRegistry& types) {
  PhysicsLayers::installNames();
  types.add<Rigidbody2D>();
  types.add<Collider2D>();
  types.add<BoxCollider2D>();
  types.add<CircleCollider2D>();
  types.add<TileGroundCollider2D>();
}

}  // namespace engine
