// The spine's component types (flow, debug switches, camera and canvas
// registries), registered by name so content can name them.
#pragma once

namespace engine {
class TypeRegistry;
}

void registerSpineTypes(engine::TypeRegistry& types);
