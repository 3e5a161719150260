// A sound in memory: 32-bit float samples, two interleaved channels at the
// mixer's rate. Clips come from Ogg Vorbis files (the build makes every sound
// of the game one) or are made by code (tests, generated tones).
//
// A music piece is 30 to 48 s: decoding it whole in the frame it starts is a
// long frame (most of a second in a browser). So a clip can be opened with
// only a head decoded and a decoder that makes the rest a chunk at a time
// (`decodeTo`). The samples are the same either way; only when they are made
// differs, so the clip stays logically const while its decoder runs.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The rate and layout everything in the audio module speaks: 44100 frames
// of two samples a second, so one 1/60 s game frame is exactly 735 frames.
constexpr int kAudioRate = 44100;
constexpr int kAudioChannels = 2;

// What makes the rest of a clip that is not whole yet.
class ClipDecoder {
 public:
  virtual ~ClipDecoder() = default;
  // Appends at least `frames` stereo frames at kAudioRate to `out`, or fewer
  // when the stream ends (then `ended`). False, with the reason in `error`,
  // when the stream turns out damaged; what was appended stays good.
  virtual bool decode(std::vector<float>& out, size_t frames, bool& ended, std::string& error) = 0;
  // The clip's whole length in frames as far as its header tells (0 when it
  // does not), so its samples can be given their room once.
  virtual size_t expectedFrames() const { return 0; }
};

struct AudioClip {
  std::string path;                    // the resource path it was loaded from, for log lines and cue logs
  mutable std::vector<float> samples;  // left, right, left, right, ... (what is decoded so far)
  mutable std::unique_ptr<ClipDecoder> decoder;  // null once the clip is whole

  // Frames decoded so far: the whole clip once `whole()`.
  size_t frames() const { return samples.size() / kAudioChannels; }
  double seconds() const { return static_cast<double>(frames()) / kAudioRate; }
  bool whole() const { return !decoder; }
  // Decodes until at least `frames` frames are there or the clip is whole;
  // the frames there. A stream found damaged ends the clip where the damage
  // is, with one log line.
  size_t decodeTo(size_t frames) const;
  void decodeWhole() const { decodeTo(~size_t{0}); }
};

// Decodes the bytes of an Ogg Vorbis file (mono or stereo, any rate) into
// `out` at kAudioRate. False, with the reason in `error`, for bytes that are
// not a Vorbis stream, for more than two channels, or when the build has no
// Vorbis decoder (a browser build made with GRENDIVAR_WEB_SILENT).
bool decodeOggVorbis(const std::string& bytes, AudioClip& out, std::string& error);

// The same, but decodes only the first `headFrames` frames now and leaves
// `out` a decoder for the rest (none when the stream ends within the head).
// The samples are exactly those decodeOggVorbis gives.
bool openOggVorbis(std::string bytes, AudioClip& out, size_t headFrames, std::string& error);

// Whether this build can decode Ogg Vorbis at all.
bool hasOggVorbisDecoder();

// Turns `frames` of `channels` interleaved samples at `rate` into stereo at
// kAudioRate (mono is copied to both sides; other rates are resampled
// linearly, which is plenty for the short effects this game plays).
std::vector<float> toMixerFormat(const float* interleaved, size_t frames, int channels, int rate);

}  // namespace engine
