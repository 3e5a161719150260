// The window's sound output through SDL's own audio device (in a page SDL's
// Web Audio driver, whose callback runs on the page's one thread): the game
// thread pushes the mixer's output after every frame (engine/audio does all
// the mixing, the same samples a headless WAV render gets), and the device's
// callback plays them. The queue between the two is the only thing they
// share, behind a lock; it keeps a little ahead of the device, and the app
// renders more or fewer frames when it runs low or high.
//
// A page may start its sound only after the player's first click, key or
// touch; in the browser the device is open from the start, plays once the
// page allows it and takes up again wherever the browser stopped it.
//
// The header keeps SDL out of whoever opens the device (the app).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine::sdl {

class AudioDevice {
 public:
  // The default output at 44.1 kHz stereo (SDL converts for the device);
  // null, with the reason, when there is none (no sound card,
  // SDL_AUDIODRIVER=dummy, a browser without Web Audio).
  static std::unique_ptr<AudioDevice> open(std::string& error);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Appends interleaved stereo frames for the device to play.
  void push(const float* samples, size_t frames);
  // Frames pushed and not yet played.
  size_t queued() const;
  // How many frames to render after a frame that took `due` frames of real
  // time, so the queue stays between a low and a high mark.
  size_t framesToRender(size_t due) const;
  // Times the device found the queue empty since it opened.
  int underruns() const;

  struct Queue;

 private:
  AudioDevice();
  std::unique_ptr<Queue> queue_;
  uint32_t sdlDevice_ = 0;  // SDL's device id
};

}  // namespace engine::sdl
