/*
 * Measures real time as differences of SDL's performance counter, divided by the ticks per second
 * read once at construction.
 */
#include "engine/sdl/FrameClock.hpp"

#include <SDL.h>

namespace engine::sdl {

FrameClock::FrameClock()
    : frequency_(static_cast<double>(SDL_GetPerformanceFrequency())), lapStart_(SDL_GetPerformanceCounter()) {}

double FrameClock::lap() {
  const uint64_t now = SDL_GetPerformanceCounter();
  const double seconds = static_cast<double>(now - lapStart_) / frequency_;
  lapStart_ = now;
  return seconds;
}

double FrameClock::sinceLap() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - lapStart_) / frequency_;
}

void FrameClock::sleep(double seconds) {
  // The negated test also stops a NaN here, before the cast to an integer.
  if (!(seconds > 0)) return;
  SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace engine::sdl
