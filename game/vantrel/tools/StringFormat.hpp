// Clock texts for timers and scores on screen.
#pragma once

#include <string>

class StringFormat {
 public:
  // Minutes without leading zeros, then two-digit seconds: 125 gives "2:05",
  // 3600 gives "60:00". Fractions of a second are dropped (59.5 gives "0:59");
  // both parts round toward minus infinity.
  static std::string toTime(float time);
};
