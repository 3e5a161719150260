#include "game/vantrel/input/InputType.hpp"

#include "engine/core/StaticReset.hpp"

InputTypes InputType::type;

namespace {
const engine::StaticReset resetStatics(&InputType::reset);
}  // namespace
