// SDL's events into the engine: window events (close, resize, F11, F12) are
// answered here, and the window's focus reaches Application::isFocused(); keys, the mouse, fingers and game pads go into the current
// world's input devices (engine/input), which apply them at the next frame
// start.
//
// Conversions: keys by their physical position (scancodes), so A and D sit
// where they are on any layout; the mouse in drawable pixels with the origin
// at the bottom left (SDL counts window points from the top); fingers from
// SDL's 0..1 window coordinates to the same pixels, each SDL finger id to a
// small non-zero touch id; pads through SDL's game controller API, plugged
// in and out while the game runs, with y up on the sticks. The header keeps
// SDL's own headers out of whoever runs the pump (the app); the scancode
// table is engine/sdl/Keys.hpp.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.hpp"

union SDL_Event;

namespace engine::sdl {

class Window;

class EventPump {
 public:
  // `window` gives the points-to-pixels factor; null counts 1 (headless).
  explicit EventPump(Window* window = nullptr);
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  struct Result {
    bool quit = false;
    bool resized = false;
    bool toggleFullscreen = false;  // F11
    bool screenshot = false;        // F12
    bool focusLost = false;         // the window lost the keyboard focus (the game's sound holds)
    bool focusGained = false;
  };

  // Drains SDL's queue.
  Result pump();
  // One event; tests feed made-up events here.
  void handle(const SDL_Event& e, Result& result);

  // Starts SDL's game controller subsystem for this pump and opens the pads
  // already connected (the rest arrive as "added" events); the pump lets go
  // of the subsystem when it ends. False, with SDL's reason in `error`, when
  // the subsystem cannot start: the game then runs without pads.
  bool startPads(std::string& error);

 private:
  struct Pads;  // SDL's open controllers by joystick instance id

  Vector2 mousePixels(int x, int y) const;
  void openConnectedPads();
  void padAdded(int deviceIndex);
  void padRemoved(int32_t instance);

  Window* window_;
  std::map<int64_t, int> fingers_;  // SDL finger id -> the engine's touch id
  int nextFinger_ = 1;
  std::unique_ptr<Pads> pads_;
  bool padsStarted_ = false;
  // The window's focus and whether it is minimised; the game is told
  // (Application::setFocused) when the two together change.
  bool focused_ = true;
  bool minimized_ = false;
};

}  // namespace engine::sdl
