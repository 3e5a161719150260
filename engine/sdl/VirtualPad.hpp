// A game pad made of software, for playing the game in a window without a
// pad in hand (scripts/check-game drives one). It is a real pad to SDL (a
// virtual game controller), so its presses reach the game the way a plugged
// pad's do: SDL's events, the event pump, the engine's Gamepad.
//
// It takes commands from a file, usually a named pipe another program writes
// into while the game runs, one a line, read at every frame without waiting:
//   plug                 the pad is plugged in (it starts plugged in)
//   unplug               pulled out
//   press BUTTON         held down: a b x y back start leftstick rightstick
//   release BUTTON         leftshoulder rightshoulder dpup dpdown dpleft dpright
//   tap BUTTON           down now, up at the next frame
//   axis AXIS VALUE      leftx lefty rightx righty (-1..1, y up) lefttrigger
//                        righttrigger (0..1)
// The lines after a "plug" wait for the next frame, so that the game has
// met the pad before anything is pressed on it. A line it cannot read is
// logged and skipped. Needs SDL 2.24 or later;
// elsewhere open() says so and the game runs without it.
#pragma once

#include <memory>
#include <string>

namespace engine::sdl {

class VirtualPad {
 public:
  // The pad, plugged in, reading `path`; null with the reason in `error`.
  // The game controller subsystem must be up (EventPump::startPads).
  static std::unique_ptr<VirtualPad> open(const std::string& path, std::string& error);
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // Reads what has been written since the last call and carries it out.
  void poll();
  // One command, as a line of the file would give it; false when unreadable.
  bool apply(const std::string& line);
  bool plugged() const;

 private:
  VirtualPad() = default;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine::sdl
