/*
 * Defines the static value and registers its reset with the engine.
 */
#include "game/vantrel/input/InputType.hpp"

#include "engine/core/StaticReset.hpp"

InputTypes InputType::type;

namespace {
const engine::StaticReset resetInputType(&InputType::reset);
}  // namespace
