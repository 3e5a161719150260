// Registers the physics components by name, so content can use them, and
// installs the layer names (engine/physics/Layers.hpp).
#pragma once

#include "engine/core/TypeInfo.hpp"

namespace engine {

void registerPhysicsTypes(TypeRegistry& types);

}  // namespace engine
