#include "engine/physics/PhysicsTypes.hpp"

#include "engine/core/TypeInfo.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/TileGroundCollider2D.hpp"

namespace engine {

void registerPhysicsTypes() {
  PhysicsLayers::installNames();
  TypeRegistry::add<Rigidbody2D>();
  TypeRegistry::add<Collider2D>();
  TypeRegistry::add<BoxCollider2D>();
  TypeRegistry::add<CircleCollider2D>();
  TypeRegistry::add<TileGroundCollider2D>();
}

}  // namespace engine
