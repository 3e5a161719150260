// Registers the core component types by name, for content files.
#pragma once

namespace engine {
class TypeRegistry;
void registerCoreTypes(TypeRegistry& types);
}
