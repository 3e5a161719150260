// Clips made in code for the audio tests: constant levels make every mixed
// sample predictable, so a test can read a voice's gain straight off the output.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace audio_test {

// `seconds` of a constant `level` on both channels.
inline std::shared_ptr<engine::AudioClip> dc(float level, double seconds, const char* path = "test/dc") {
  auto c = std::make_shared<engine::AudioClip>();
  c->path = path;
  c->samples.assign(static_cast<size_t>(seconds * engine::kAudioRate) * 2, level);
  return c;
}

// A ramp 0, 1, 2, ... (in units of `unit`) on both channels: the output shows
// where in the clip a voice is.
inline std::shared_ptr<engine::AudioClip> ramp(size_t frames, float unit) {
  auto c = std::make_shared<engine::AudioClip>();
  c->path = "test/ramp";
  c->samples.resize(frames * 2);
  for (size_t i = 0; i < frames; ++i) c->samples[i * 2] = c->samples[i * 2 + 1] = static_cast<float>(i) * unit;
  return c;
}

inline std::vector<float> render(engine::Mixer& m, size_t frames) {
  std::vector<float> out(frames * 2);
  m.render(out.data(), frames);
  return out;
}

inline float peak(const std::vector<float>& s, size_t from = 0, size_t to = ~size_t{0}) {
  float p = 0;
  for (size_t i = from; i < s.size() && i < to; ++i) p = std::fmax(p, std::fabs(s[i]));
  return p;
}

}  // namespace audio_test
