// Every static of the game back to its start-up value: the shared state and
// buses with the singletons, the kit's pools, toasts and sticks, the stage's
// counters and the board's. Tests call it between cases.
#pragma once

struct GameStatics {
  static void reset();
};
