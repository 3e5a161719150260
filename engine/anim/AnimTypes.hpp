// Registers the animation components by name, so content can use them.
#pragma once

namespace engine {

class TypeRegistry;
void registerAnimTypes(TypeRegistry& types);

}  // namespace engine
