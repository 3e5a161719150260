// Statics that the game's design asks for (the shared game state, the event
// buses, the singletons' instances, the joystick's outputs) put themselves
// back to their start-up values through a StaticReset defined in the .cpp
// that defines them, after the definitions:
//
//   int PlaneSwitch::switchID;
//   namespace {
//   const engine::StaticReset registered(&PlaneSwitch::reset);
//   }
//
// The registrar runs the reset once as the program starts, so a start-up
// value is written in one place, the reset, and the definitions carry none.
// StaticReset::resetAll() runs every reset again: a fresh game, as tests
// start every case with it. A reset lives and is linked with its statics, so
// no list elsewhere has to know of them.
//
// A reset touches only the statics of its own .cpp (the order between .cpp
// files is not known) and never the world (it may run before there is one).
#pragma once

#include <cstddef>

namespace engine {

class StaticReset {
 public:
  using Reset = void (*)();
  explicit StaticReset(Reset reset);
  StaticReset(const StaticReset&) = delete;
  StaticReset& operator=(const StaticReset&) = delete;

  // Every registered reset, in the order they were registered.
  static void resetAll();
  static size_t count();
};

}  // namespace engine
