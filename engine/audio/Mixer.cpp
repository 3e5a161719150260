#include "engine/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kVolumeSeconds = 0.02f;
constexpr float kHoldSeconds = 0.01f;
constexpr float kDuckSeconds = 0.25f;
constexpr int kReleaseFrames = 220;  // 5 ms: a stolen or stopped voice fades, never clicks

int index(VolumeGroup g) { return static_cast<int>(g); }

// Leaves quiet sums alone and bends loud ones smoothly towards the ceiling
// (half a decibel below full scale, so a WAV of the output never clips).
float limit(float x) {
  constexpr float knee = Mixer::kLimiterKnee;
  constexpr float room = Mixer::kCeiling - knee;
  const float a = std::fabs(x);
  if (a <= knee) return x;
  const float bent = knee + room * std::tanh((a - knee) / room);
  return x < 0 ? -bent : bent;
}
}  // namespace

void Mixer::Glide::set(float to, float seconds) {
  target = to;
  const float span = std::fabs(target - value);
  step = seconds > 0 ? std::max(span / (seconds * kAudioRate), 1e-7f) : 1.0f;
  if (seconds <= 0) value = target;
}

Mixer::Mixer() {
  for (Glide& g : groups_) g = Glide{};
}

uint64_t Mixer::play(std::shared_ptr<const AudioClip> clip, const VoiceParams& p) {
  // Voices read anywhere in their clip at any pitch: an effect is whole
  // before it sounds (only music is decoded while it plays).
  if (clip) clip->decodeWhole();
  if (!clip || clip->frames() == 0) return 0;
  const int allowed = std::max(1, p.maxVoices);
  // The clip's own oldest voices give way first, then the oldest of all.
  while (voicesOf(clip.get()) >= allowed) {
    auto oldest = std::find_if(voices_.begin(), voices_.end(),
                               [&](const Voice& v) { return v.clip == clip && v.releaseLeft < 0; });
    release(*oldest);
  }
  if (activeVoices() >= kMaxVoices) {
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.releaseLeft < 0; });
    release(*oldest);
  }
  Voice v;
  v.id = nextId_++;
  v.clip = std::move(clip);
  v.rate = std::clamp(p.pitch, 0.25f, 4.0f);
  const float volume = std::clamp(p.volume, 0.0f, 1.0f);
  const float pan = std::clamp(p.pan, -1.0f, 1.0f);
  // Equal power: a sound in the middle is as loud as one at a side.
  const float angle = (pan + 1) * 0.25f * 3.14159265f;
  v.left = volume * std::cos(angle) * 1.41421356f;
  v.right = volume * std::sin(angle) * 1.41421356f;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void Mixer::release(Voice& v) {
  if (v.releaseLeft < 0) v.releaseLeft = kReleaseFrames;
}

void Mixer::stop(uint64_t id) {
  for (Voice& v : voices_)
    if (v.id == id) release(v);
}

void Mixer::stopAllEffects() {
  for (Voice& v : voices_) release(v);
}

int Mixer::voicesOf(const AudioClip* clip) const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip.get() == clip && v.releaseLeft < 0; }));
}

int Mixer::activeVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.releaseLeft < 0; }));
}

void Mixer::playMusic(std::shared_ptr<const AudioClip> clip, float fadeSeconds) {
  if (clip && clip->frames() == 0) clip = nullptr;
  if (!decks_.empty() && decks_.back().clip == clip && clip) return;
  for (Deck& d : decks_) d.gain.set(0, fadeSeconds);
  // Three decks at most: a piece that was already fading goes at once.
  while (decks_.size() > 2) decks_.erase(decks_.begin());
  if (!clip) return;
  Deck d;
  d.clip = std::move(clip);
  d.gain.value = 0;
  d.gain.set(1, fadeSeconds);
  decks_.push_back(std::move(d));
}

const AudioClip* Mixer::music() const {
  if (decks_.empty() || decks_.back().gain.target == 0) return nullptr;
  return decks_.back().clip.get();
}

size_t Mixer::musicPosition() const { return decks_.empty() ? 0 : decks_.back().position; }

void Mixer::setVolume(VolumeGroup g, float v) {
  volumes_[index(g)] = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
  retarget();
}

float Mixer::volume(VolumeGroup g) const { return volumes_[index(g)]; }

void Mixer::setMuted(VolumeGroup g, bool m) {
  muted_[index(g)] = m;
  retarget();
}

bool Mixer::muted(VolumeGroup g) const { return muted_[index(g)]; }

float Mixer::groupTarget(VolumeGroup g) const { return muted_[index(g)] ? 0 : volumes_[index(g)]; }

void Mixer::retarget() {
  for (VolumeGroup g : {VolumeGroup::Master, VolumeGroup::Music, VolumeGroup::Effects})
    groups_[index(g)].set(groupTarget(g), kVolumeSeconds);
}

void Mixer::setEffectsHeld(bool held) {
  effectsHeld_ = held;
  effectsHold_.set(held ? 0 : 1, kHoldSeconds);
}

void Mixer::setAllHeld(bool held) {
  allHeld_ = held;
  allHold_.set(held ? 0 : 1, kHoldSeconds);
}

void Mixer::setDucked(bool d) {
  ducked_ = d;
  duckMusic_.set(d ? kDuckMusic : 1, kDuckSeconds);
  duckEffects_.set(d ? kDuckEffects : 1, kDuckSeconds);
}

bool Mixer::voiceFrame(Voice& v, float& l, float& r) {
  const AudioClip& c = *v.clip;
  const size_t n = c.frames();
  const size_t a = static_cast<size_t>(v.position);
  if (a >= n || v.releaseLeft == 0) return false;
  const size_t b = a + 1 < n ? a + 1 : a;
  const float t = static_cast<float>(v.position - static_cast<double>(a));
  float sl = c.samples[a * 2] * (1 - t) + c.samples[b * 2] * t;
  float sr = c.samples[a * 2 + 1] * (1 - t) + c.samples[b * 2 + 1] * t;
  if (v.releaseLeft > 0) {
    const float fade = static_cast<float>(v.releaseLeft) / kReleaseFrames;
    sl *= fade;
    sr *= fade;
    --v.releaseLeft;
  }
  l = sl * v.left;
  r = sr * v.right;
  v.position += v.rate;
  return true;
}

void Mixer::render(float* out, size_t frames) {
  // A deck never runs past what its piece has decoded: the audio decodes
  // ahead every frame, and what it has not reached yet is decoded now. So a
  // piece still decoding is never wrapped early, and a loop's second pass
  // reads the whole piece.
  for (const Deck& d : decks_)
    if (!d.clip->whole()) d.clip->decodeTo(d.position + frames);
  for (size_t i = 0; i < frames; ++i) {
    const float master = groups_[0].next() * allHold_.next();
    const float music = groups_[1].next() * duckMusic_.next();
    const float effectsGain = groups_[2].next() * duckEffects_.next();
    const float hold = effectsHold_.next();
    float ml = 0, mr = 0;
    if (!(allHeld_ && allHold_.value == 0)) {
      for (Deck& d : decks_) {
        const float g = d.gain.next();
        const AudioClip& c = *d.clip;
        ml += c.samples[d.position * 2] * g;
        mr += c.samples[d.position * 2 + 1] * g;
        if (++d.position >= c.frames()) d.position = 0;
      }
    }
    float el = 0, er = 0;
    const bool standing = (effectsHeld_ && effectsHold_.value == 0) || (allHeld_ && allHold_.value == 0);
    if (!standing) {
      for (Voice& v : voices_) {
        float l = 0, r = 0;
        if (voiceFrame(v, l, r)) {
          el += l;
          er += r;
        } else {
          v.releaseLeft = 0;  // ended: swept below
        }
      }
    }
    out[i * 2] = limit(master * (ml * music + el * effectsGain * hold));
    out[i * 2 + 1] = limit(master * (mr * music + er * effectsGain * hold));
    // Ended voices and silent old decks are swept now and then, not every frame.
    if ((i & 255) == 255 || i + 1 == frames) {
      voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.releaseLeft == 0; }),
                    voices_.end());
      while (decks_.size() > 1 && decks_.front().gain.value == 0 && decks_.front().gain.target == 0)
        decks_.erase(decks_.begin());
      if (decks_.size() == 1 && decks_.front().gain.value == 0 && decks_.front().gain.target == 0) decks_.clear();
    }
  }
  rendered_ += frames;
}

}  // namespace engine
