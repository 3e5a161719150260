// SDL's keys as the engine's: by physical position (scancodes), so A and D
// sit where they are on any keyboard layout.
#pragma once

#include <SDL.h>

#include "engine/input/Key.hpp"

namespace engine::sdl {

// Key::None for keys the game does not know.
Key keyFromScancode(SDL_Scancode code);

}  // namespace engine::sdl
