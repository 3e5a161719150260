// Registers the core component types by name, for content files.
#pragma once

#include "engine/core/TypeInfo.hpp"

namespace engine {
void registerCoreTypes(TypeRegistry& types);
}
