// Placing a pooled effect (smoke, debris, sparks) where something happened.
// The stage uses two ways, and each object keeps its own:
//   at position        under the source's parent, at the source's world position;
//   at local position  under the target's parent, at the target's local
//                      position, with the given local scale.
// Both fetch the effect from the object pool by name and activate it last.
#pragma once

#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace stage_effects {

engine::GameObject* placeAtPosition(std::string_view effect, const engine::GameObject& source);
engine::GameObject* placeAtLocalPosition(std::string_view effect, const engine::GameObject& target,
                                         engine::Vector3 scale);

}  // namespace stage_effects
