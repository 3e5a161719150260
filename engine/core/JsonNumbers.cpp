/*
 * Turns parsed JSON numbers into C++ types by checking the value before any cast, so a refusal
 * returns false with the caller's variable untouched. Whole numbers of both widths go through one
 * 64-bit routine, which branches on how the parser stored the value. Floating targets check
 * finiteness and range instead. Strings, booleans and null are refused throughout.
 */
#include "engine/core/JsonNumbers.hpp"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

bool jsonToInt64(const nlohmann::json& j, int64_t& out, int64_t lo, int64_t hi) {
  // Asked first because is_number_integer() is also true for unsigned values, and reading one
  // above 2^63 - 1 as int64_t would wrap to a negative.
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    // A negative hi must be caught before the cast, which would turn -1 into the largest uint64_t
    // and let everything through.
    if (hi < 0 || u > static_cast<uint64_t>(hi)) return false;
    const auto v = static_cast<int64_t>(u);
    if (v < lo) return false;
    out = v;
    return true;
  }
  if (j.is_number_integer()) {
    const auto v = j.get<int64_t>();
    if (v < lo || v > hi) return false;
    out = v;
    return true;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // Compared as doubles before any conversion; 2^63 itself is no int64.
    constexpr double kTwo63 = 9223372036854775808.0;
    if (!std::isfinite(d) || d != std::trunc(d) || d < -kTwo63 || d >= kTwo63) return false;
    const auto v = static_cast<int64_t>(d);
    // The bounds are compared as integers, since a large lo or hi could round when turned into a
    // double.
    if (v < lo || v > hi) return false;
    out = v;
    return true;
  }
  return false;
}

bool jsonToInt(const nlohmann::json& j, int& out, int lo, int hi) {
  int64_t v = 0;
  if (!jsonToInt64(j, v, lo, hi)) return false;
  // Lossless, because lo and hi are ints and v lies between them.
  out = static_cast<int>(v);
  return true;
}

bool jsonToInt(const nlohmann::json& j, int& out) {
  return jsonToInt(j, out, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

bool jsonToFloat(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  if (!j.is_number_float()) {
    out = j.get<float>();  // every integer a JSON file holds is within float's range
    return true;
  }
  const double d = j.get<double>();
  // Checked while still a double, since casting a value beyond float's range is undefined. Lost
  // precision is accepted: 0.1 becomes the nearest float.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

bool jsonToDouble(const nlohmann::json& j, double& out, double lo, double hi) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) return false;
  out = d;
  return true;
}

}  // namespace engine
