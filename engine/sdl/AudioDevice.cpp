#include "engine/sdl/AudioDevice.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include <SDL.h>

#include "engine/core/Log.hpp"

namespace engine::sdl {

namespace {
constexpr int kRate = 44100;
constexpr size_t kLow = 2048;   // about 46 ms: below this the game renders extra
constexpr size_t kHigh = 6144;  // about 140 ms: above this it renders less
constexpr size_t kCapacity = 1 << 15;
}  // namespace

struct AudioDevice::Queue {
  mutable std::mutex lock;
  std::vector<int16_t> ring = std::vector<int16_t>(kCapacity * 2);
  size_t head = 0;   // next frame to play
  size_t count = 0;  // frames waiting
  int underruns = 0;

  void push(const float* s, size_t frames) {
    std::lock_guard<std::mutex> hold(lock);
    for (size_t i = 0; i < frames; ++i) {
      if (count == kCapacity) {  // far behind: the oldest frames go
        head = (head + 1) % kCapacity;
        --count;
      }
      const size_t at = ((head + count) % kCapacity) * 2;
      for (int c = 0; c < 2; ++c)
        ring[at + c] = static_cast<int16_t>(std::lround(std::clamp(s[i * 2 + c], -1.0f, 1.0f) * 32767.0f));
      ++count;
    }
  }
  void pull(int16_t* out, size_t frames) {
    std::lock_guard<std::mutex> hold(lock);
    const size_t n = std::min(frames, count);
    for (size_t i = 0; i < n; ++i) {
      out[i * 2] = ring[head * 2];
      out[i * 2 + 1] = ring[head * 2 + 1];
      head = (head + 1) % kCapacity;
    }
    count -= n;
    if (n < frames) {
      std::fill(out + n * 2, out + frames * 2, int16_t{0});
      ++underruns;
    }
  }
};

namespace {
void playQueue(void* user, Uint8* stream, int bytes) {
  auto* q = static_cast<AudioDevice::Queue*>(user);
  q->pull(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 4);
}
}  // namespace

AudioDevice::AudioDevice() : queue_(std::make_unique<Queue>()) {}

#ifdef __EMSCRIPTEN__
// In AudioDevice.js: every click, key and touch end resumes the page's audio
// context while it is not running.
extern "C" void grendivar_audio_resume_on_gestures();
#endif

std::unique_ptr<AudioDevice> AudioDevice::open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<AudioDevice> d(new AudioDevice());
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = playQueue;
  want.userdata = d->queue_.get();
  SDL_AudioSpec have{};
  // No changes allowed, as above: SDL converts to whatever the device takes
  // (a browser's audio context plays 32-bit floats at its own rate).
  d->sdlDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (d->sdlDevice_ == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::vector<float> lead(kLow * 2, 0.0f);
  d->queue_->push(lead.data(), kLow);
  SDL_PauseAudioDevice(d->sdlDevice_, 0);
#ifdef __EMSCRIPTEN__
  grendivar_audio_resume_on_gestures();
#endif
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::info(std::string("Audio: the sound device is open (") + (driver ? driver : "?") + ")");
  return d;
}

AudioDevice::~AudioDevice() {
  if (sdlDevice_ != 0) {
    // Closing waits for the device's thread, so the queue outlives its last pull.
    SDL_CloseAudioDevice(sdlDevice_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioDevice::push(const float* samples, size_t frames) { queue_->push(samples, frames); }

size_t AudioDevice::queued() const {
  std::lock_guard<std::mutex> hold(queue_->lock);
  return queue_->count;
}

int AudioDevice::underruns() const {
  std::lock_guard<std::mutex> hold(queue_->lock);
  return queue_->underruns;
}

size_t AudioDevice::framesToRender(size_t due) const {
  const size_t q = queued();
  if (q < kLow) return due + (kLow - q);
  if (q > kHigh) return due > (q - kHigh) ? due - (q - kHigh) : 0;
  return due;
}

}  // namespace engine::sdl
