// Registers the animation components by name, so content can use them.
#pragma once

namespace engine {

void registerAnimTypes();

}  // namespace engine
