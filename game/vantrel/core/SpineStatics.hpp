// Every static of the game's spine back to its start-up value in one call:
// the shared state, the save store's path, both event buses, the singletons
// and the camera and canvas registries, the start-up hook's once flag. Tests
// call it between cases (with engine::World::reset()) so that nothing leaks
// from one into the next. The ad seams of GameManager are kept: they are
// wiring, not state.
#pragma once

class SpineStatics {
 public:
  static void reset();
};
