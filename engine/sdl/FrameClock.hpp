// The real clock a window's loop paces itself by (SDL's performance
// counter), and a sleep that gives the processor back between frames.
#pragma once

#include <cstdint>

namespace engine::sdl {

class FrameClock {
 public:
  FrameClock();  // the first lap starts now

  // Seconds since the last lap began (or since the clock was made); the next
  // lap begins now.
  double lap();
  // Seconds since the current lap began.
  double sinceLap() const;

  // Sleeps about `seconds` (whole milliseconds, rounded down, so less than
  // one only yields); nothing for no time at all.
  static void sleep(double seconds);

 private:
  double frequency_;
  uint64_t lapStart_;
};

}  // namespace engine::sdl
