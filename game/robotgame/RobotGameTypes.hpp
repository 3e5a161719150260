// The robot game's component types (scene managers, the stage, the board,
// their UI), registered by name so content can name them; and the level
// map format the level templates are written in.
#pragma once

namespace engine {
class TypeRegistry;
}

void registerRobotGameTypes(engine::TypeRegistry& types);
