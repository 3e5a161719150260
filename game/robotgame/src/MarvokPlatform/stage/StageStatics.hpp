// Every static of the platform stage back to its start-up value in one call:
// the spawn id counter, the switch phase and the level being played. Tests
// and the replay benchmark call it between runs (with the spine's and the
// kit's own resets and engine::World::reset()).
#pragma once

class StageStatics {
 public:
  static void reset();
};
