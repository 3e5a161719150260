// Draws the frame's debug shapes (engine/core/Gizmos.hpp) as lines three
// pixels wide, in the picture of one world camera: over the sprites, under
// the canvases.
#pragma once

#include "engine/sdl/ViewProjection.hpp"

namespace engine::sdl {

class DrawBatch;

// The number of shapes drawn.
int drawGizmos(DrawBatch& batch, const ViewProjection& view);

}  // namespace engine::sdl
