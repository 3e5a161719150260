// Registers the UI component types by name, for content files.
#pragma once

namespace engine {
class TypeRegistry;
void registerUiTypes(TypeRegistry& types);
}
