// A global note of the kind of input in use. Nothing in the game changes it.
#pragma once

#include <cstdint>

#include "engine/core/FieldCodec.hpp"

enum class InputTypes : int32_t { TouchScreen = 0, GamePad = 1, Mouse = 2 };
GRENDIVAR_ENUM_NAMES(InputTypes, "TouchScreen", "GamePad", "Mouse")

class InputType {
 public:
  static InputTypes type;
  static void reset() { type = InputTypes::TouchScreen; }
};
