// JSON numbers into C++ numbers without an undefined or silent conversion:
// a value outside the target's range is refused, never wrapped, clamped or
// truncated. Content readers (fields, maps) go through these, so that
// "sortingOrder": 1e308 is an error in the log rather than whatever the
// machine makes of it.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// A whole number within [lo, hi]: an integer, or a float with no fraction
// (2.0 is 2; 2.5 is refused). False leaves `out` as it was.
bool jsonToInt(const nlohmann::json& j, int& out, int lo, int hi);
bool jsonToInt(const nlohmann::json& j, int& out);  // any int
// A whole number within [lo, hi], for unsigned targets (gids, masks).
bool jsonToInt64(const nlohmann::json& j, int64_t& out, int64_t lo, int64_t hi);

// A number a float can hold: finite and within float's range.
bool jsonToFloat(const nlohmann::json& j, float& out);
// A finite number within [lo, hi].
bool jsonToDouble(const nlohmann::json& j, double& out, double lo, double hi);

}  // namespace engine
