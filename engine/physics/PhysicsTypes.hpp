// Registers the physics components by name, so content can use them, and
// installs the layer names (engine/physics/Layers.hpp).
#pragma once

namespace engine {

class TypeRegistry;
void registerPhysicsTypes(TypeRegistry& types);

}  // namespace engine
