// The game's mixer: a pure function of what it was told and how many frames
// it has rendered, so the same run always gives the same samples (a WAV of a
// replay is as exact as the replay). It knows no device and no clock; the
// Audio service feeds it and hands its output to whoever listens.
//
// - Effects play on voices. A clip plays on at most `maxVoices` voices at
//   once (a fresh start takes the clip's oldest voice, which fades out over
//   a few milliseconds instead of being cut), and at most kMaxVoices play in
//   all. Pitch plays the clip faster or slower (linear interpolation).
// - Music plays on decks: a new piece fades in while the old one fades out
//   over the same time, and every piece loops from its end to its start.
//   A piece may still be decoding (AudioClip::decodeTo): a deck reads only
//   decoded frames and has more decoded at once when it would pass them.
// - Volume groups: master over music and effects; each has a volume and a
//   mute. Changes glide over about 20 ms so that nothing clicks.
// - Holding: effects can be held (the game's clock stopped: they stand where
//   they are and go on from there) and everything can be held (the window
//   lost its focus); both fade over about 10 ms.
// - Ducking: while ducked, music drops to kDuckMusic and effects to
//   kDuckEffects of their level, over about a quarter of a second.
// - The sum goes through a soft limiter, so the output never passes kCeiling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace engine {

enum class VolumeGroup { Master, Music, Effects };

struct VoiceParams {
  float volume = 1;   // 0..1, on top of the group's volume
  float pitch = 1;    // playback speed; 2 is an octave up
  float pan = 0;      // -1 left .. 1 right
  int maxVoices = 4;  // voices this clip may hold at once
};

class Mixer {
 public:
  static constexpr int kMaxVoices = 32;
  static constexpr float kDuckMusic = 0.3f;
  static constexpr float kDuckEffects = 0.55f;
  static constexpr float kLimiterKnee = 0.6f;  // sums below this pass untouched
  static constexpr float kCeiling = 0.944f;    // -0.5 dBFS: the output never goes past it

  Mixer();

  // Starts `clip` on a voice; returns the voice's id (never 0), or 0 for an
  // empty clip.
  uint64_t play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params = {});
  // Fades the voice out (a voice that has ended already is no matter).
  void stop(uint64_t voice);
  void stopAllEffects();
  // Voices sounding (not fading out) of `clip`, and of all clips.
  int voicesOf(const AudioClip* clip) const;
  int activeVoices() const;

  // Cross-fades to `clip` over `fadeSeconds` (0 switches at once); the clip
  // already playing is left as it is. Null fades the music out.
  void playMusic(std::shared_ptr<const AudioClip> clip, float fadeSeconds);
  const AudioClip* music() const;
  // Frames into the current music piece (loops wrap around).
  size_t musicPosition() const;

  void setVolume(VolumeGroup group, float volume);  // clamped to 0..1
  float volume(VolumeGroup group) const;
  void setMuted(VolumeGroup group, bool muted);
  bool muted(VolumeGroup group) const;

  void setEffectsHeld(bool held);
  bool effectsHeld() const { return effectsHeld_; }
  void setAllHeld(bool held);
  bool allHeld() const { return allHeld_; }
  void setDucked(bool ducked);
  bool ducked() const { return ducked_; }

  // Mixes the next `frames` frames into `out` (2 * frames samples, written
  // over, not added to).
  void render(float* out, size_t frames);
  uint64_t framesRendered() const { return rendered_; }

 private:
  // A gain that moves towards its target by at most `step` a frame.
  struct Glide {
    float value = 1, target = 1, step = 1;
    void set(float to, float seconds);
    float next() {
      if (value < target) value = value + step < target ? value + step : target;
      else if (value > target) value = value - step > target ? value - step : target;
      return value;
    }
    bool still() const { return value == target; }
  };
  struct Voice {
    uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // frames into the clip
    double rate = 1;
    float left = 1, right = 1;
    int releaseLeft = -1;  // frames of the fade-out still to go; -1 while sounding
  };
  struct Deck {
    std::shared_ptr<const AudioClip> clip;
    size_t position = 0;
    Glide gain;
  };

  void release(Voice& v);
  float groupTarget(VolumeGroup g) const;
  void retarget();
  // One frame of a voice into (l, r); false when it has ended.
  static bool voiceFrame(Voice& v, float& l, float& r);

  std::vector<Voice> voices_;
  std::vector<Deck> decks_;  // the last one is the current piece
  float volumes_[3] = {1, 1, 1};
  bool muted_[3] = {false, false, false};
  Glide groups_[3];
  Glide effectsHold_, allHold_, duckMusic_, duckEffects_;
  bool effectsHeld_ = false, allHeld_ = false, ducked_ = false;
  uint64_t nextId_ = 1;
  uint64_t rendered_ = 0;
};

}  // namespace engine
