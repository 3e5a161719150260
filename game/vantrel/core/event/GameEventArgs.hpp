// The argument of the game's events. Every raiser passes a fresh empty
// argument; the score field is there for events that may carry one.
#pragma once

#include "engine/schedule/Event.hpp"

struct GameEventArgs : engine::EventArgs {
  float score = 0;
};
