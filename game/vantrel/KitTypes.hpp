// The kit's component types (pool, visual behaviours, input, toasts, UI
// widgets, tools), registered by name so content can name them.
#pragma once

namespace engine {
class TypeRegistry;
}

void registerKitTypes(engine::TypeRegistry& types);
