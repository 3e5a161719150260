// Every component type the game's content may name: the engine modules' and
// the three game layers'. The binary and the game's tests call this once at
// start-up; nothing registers itself.
#pragma once

namespace engine {
class TypeRegistry;
}

void registerGameTypes(engine::TypeRegistry& types);
