// Registers the animation components by name, so content can use them.
#pragma once

#include "engine/core/TypeInfo.hpp"

namespace engine {

void registerAnimTypes(TypeRegistry& types);

}  // namespace engine
