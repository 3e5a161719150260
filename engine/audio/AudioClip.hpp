// A sound in memory: 32-bit float samples, two interleaved channels at the
// mixer's rate. Clips come from Ogg Vorbis files (the build makes every sound
// of the game one) or are made by code (tests, generated tones).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// The rate and layout everything in the audio module speaks: 44100 frames
// of two samples a second, so one 1/60 s game frame is exactly 735 frames.
constexpr int kAudioRate = 44100;
constexpr int kAudioChannels = 2;

struct AudioClip {
  std::string path;            // the resource path it was loaded from, for log lines and cue logs
  std::vector<float> samples;  // left, right, left, right, ...

  size_t frames() const { return samples.size() / kAudioChannels; }
  double seconds() const { return static_cast<double>(frames()) / kAudioRate; }
};

// Decodes the bytes of an Ogg Vorbis file (mono or stereo, any rate) into
// `out` at kAudioRate. False, with the reason in `error`, for bytes that are
// not a Vorbis stream, for more than two channels, or when the build has no
// Vorbis decoder (a browser build made with GRENDIVAR_WEB_SILENT).
bool decodeOggVorbis(const std::string& bytes, AudioClip& out, std::string& error);

// Whether this build can decode Ogg Vorbis at all.
bool hasOggVorbisDecoder();

// Turns `frames` of `channels` interleaved samples at `rate` into stereo at
// kAudioRate (mono is copied to both sides; other rates are resampled
// linearly, which is plenty for the short effects this game plays).
std::vector<float> toMixerFormat(const float* interleaved, size_t frames, int channels, int rate);

}  // namespace engine
