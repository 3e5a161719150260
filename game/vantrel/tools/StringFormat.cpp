#include "game/vantrel/tools/StringFormat.hpp"

#include <climits>
#include <cmath>
#include <cstdio>

std::string StringFormat::toTime(float time) {
  if (!std::isfinite(time)) return "0:00";
  // The arithmetic stays in float, like the timers that feed it.
  float minutesF = std::floor(time / 60.0f);
  if (minutesF > static_cast<float>(INT_MAX / 2) || minutesF < static_cast<float>(INT_MIN / 2)) minutesF = 0;
  int minutes = static_cast<int>(minutesF);
  int seconds = static_cast<int>(std::floor(time - minutesF * 60.0f));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%d:%02d", minutes, seconds);
  return buf;
}
