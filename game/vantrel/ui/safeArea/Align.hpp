// Which screen edges a piece of UI hugs: the hearts row, the claws and the
// safe-area fix line themselves up by these.
#pragma once

#include <cstdint>

#include "engine/core/FieldCodec.hpp"

enum class AlignX : int32_t { None = 0, Left = 1, Right = 2, Center = 3 };
GRENDIVAR_ENUM_NAMES(AlignX, "None", "Left", "Right", "Center")

enum class AlignY : int32_t { None = 0, Top = 1, Bottom = 2, Center = 3 };
GRENDIVAR_ENUM_NAMES(AlignY, "None", "Top", "Bottom", "Center")
