// SDL's events into the engine: window events (close, resize, F11, F12) are
// answered here; keys, the mouse, fingers and game pads go into the current
// world's input devices (engine/input), which apply them at the next frame
// start.
//
// Conversions: keys by their physical position (scancodes), so A and D sit
// where they are on any layout; the mouse in drawable pixels with the origin
// at the bottom left (SDL counts window points from the top); fingers from
// SDL's 0..1 window coordinates to the same pixels, each SDL finger id to a
// small non-zero touch id; pads through SDL's game controller API, plugged
// in and out while the game runs, with y up on the sticks.
#pragma once

#include <map>

#include <SDL.h>

#include "engine/core/Math.hpp"
#include "engine/input/Key.hpp"

namespace engine::sdl {

class Window;

// Key::None for keys the game does not know.
Key keyFromScancode(SDL_Scancode code);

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
  };

  // Drains SDL's queue.
  Result pump();
  // One event; tests feed made-up events here.
  void handle(const SDL_Event& e, Result& result);

  // Pads already connected when the game starts arrive as "added" events;
  // this opens them at once instead (needs SDL_INIT_GAMECONTROLLER).
  void openConnectedPads();

 private:
  Vector2 mousePixels(int x, int y) const;
  void padAdded(int deviceIndex);
  void padRemoved(SDL_JoystickID instance);

  Window* window_;
  std::map<SDL_FingerID, int> fingers_;
  int nextFinger_ = 1;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace engine::sdl
