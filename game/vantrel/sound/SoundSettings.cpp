/*
 * Treats the preference store as the only copy of the settings: getters read it, setters write it
 * and call apply, which rereads and sends both volumes and both mutes to the audio. Button
 * handlers change one value through a setter and then call refresh for the texts. Awake applies
 * the stored values and OnEnable refreshes the texts, so a panel shown again picks up changes made
 * elsewhere.
 */
#include "game/vantrel/sound/SoundSettings.hpp"

#include <algorithm>

#include "engine/audio/Audio.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/vantrel/core/Language.hpp"

GRENDIVAR_DEFINE_COMPONENT(SoundSettings, engine::Behaviour)

void SoundSettings::declare(engine::TypeBuilder<SoundSettings>& t) {
  GRENDIVAR_FIELDS(t, textMusic, textEffects);
  t.method("ButtonMusicDown", &SoundSettings::ButtonMusicDown)
   .method("ButtonMusicUp", &SoundSettings::ButtonMusicUp)
   .method("ButtonMusicMute", &SoundSettings::ButtonMusicMute)
   .method("ButtonEffectsDown", &SoundSettings::ButtonEffectsDown)
   .method("ButtonEffectsUp", &SoundSettings::ButtonEffectsUp)
   .method("ButtonEffectsMute", &SoundSettings::ButtonEffectsMute);
}

namespace {
// A stored level outside 0..maxLevel (a hand-edited file) reads as the default.
int storedLevel(const char* key, int fallback) {
  // A stored 11 for the music logs a warning and yields 6; the store itself keeps the 11 until a
  // setter writes over it.
  const int v = engine::PlayerPrefs::getInt(key, fallback);
  if (v < 0 || v > SoundSettings::maxLevel) {
    engine::Log::warning(std::string("SoundSettings: ") + key + " = " + std::to_string(v) + " is not 0 to 10; " +
                         std::to_string(fallback) + " is used");
    return fallback;
  }
  return v;
}
// The cast comes first because int division would turn each level below 10 into 0; level 6 gives
// 0.6.
float share(int level) { return static_cast<float>(level) / SoundSettings::maxLevel; }
}  // namespace

int SoundSettings::musicLevel() { return storedLevel(keyMusicLevel, defaultMusicLevel); }
int SoundSettings::effectsLevel() { return storedLevel(keyEffectsLevel, defaultEffectsLevel); }
// An absent key means not muted, and a nonzero number counts as muted.
bool SoundSettings::musicMuted() { return engine::PlayerPrefs::getInt(keyMusicMute, 0) != 0; }
bool SoundSettings::effectsMuted() { return engine::PlayerPrefs::getInt(keyEffectsMute, 0) != 0; }

void SoundSettings::setMusicLevel(int level) {
  // The clamp lets the step buttons pass -1 or 11 without checking the ends.
  engine::PlayerPrefs::setInt(keyMusicLevel, std::clamp(level, 0, maxLevel));
  apply();
}
void SoundSettings::setEffectsLevel(int level) {
  engine::PlayerPrefs::setInt(keyEffectsLevel, std::clamp(level, 0, maxLevel));
  apply();
}
void SoundSettings::setMusicMuted(bool muted) {
  engine::PlayerPrefs::setInt(keyMusicMute, muted ? 1 : 0);
  apply();
}
void SoundSettings::setEffectsMuted(bool muted) {
  engine::PlayerPrefs::setInt(keyEffectsMute, muted ? 1 : 0);
  apply();
}

void SoundSettings::apply() {
  engine::Audio& audio = engine::Audio::current();
  audio.setVolume(engine::VolumeGroup::Music, share(musicLevel()));
  audio.setVolume(engine::VolumeGroup::Effects, share(effectsLevel()));
  // Mute is sent apart from the volume, so unmuting brings back the stored level.
  audio.setMuted(engine::VolumeGroup::Music, musicMuted());
  audio.setMuted(engine::VolumeGroup::Effects, effectsMuted());
}

void SoundSettings::Awake() { apply(); }
void SoundSettings::OnEnable() { refresh(); }

void SoundSettings::refresh() {
  const std::string muted = Language::GetLocalizedString(Language::tableUIBasics, "soundOff");
  // While muted, the level buttons still change the stored number, but the text keeps the muted
  // word.
  if (engine::Text* t = textMusic.get()) t->setText(musicMuted() ? muted : std::to_string(musicLevel()));
  if (engine::Text* t = textEffects.get()) t->setText(effectsMuted() ? muted : std::to_string(effectsLevel()));
}

void SoundSettings::ButtonMusicDown() {
  setMusicLevel(musicLevel() - 1);
  refresh();
}
void SoundSettings::ButtonMusicUp() {
  setMusicLevel(musicLevel() + 1);
  refresh();
}
void SoundSettings::ButtonMusicMute() {
  setMusicMuted(!musicMuted());
  refresh();
}
void SoundSettings::ButtonEffectsDown() {
  setEffectsLevel(effectsLevel() - 1);
  refresh();
}
void SoundSettings::ButtonEffectsUp() {
  setEffectsLevel(effectsLevel() + 1);
  refresh();
}
void SoundSettings::ButtonEffectsMute() {
  setEffectsMuted(!effectsMuted());
  refresh();
}
