/*
 * Plays a click for button presses while enabled, through an observer it registers in OnEnable and
 * removes in OnDisable; the static ad calls work without an instance.
 */
#include "game/vantrel/sound/UiSounds.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/ui/Button.hpp"

GRENDIVAR_DEFINE_COMPONENT(UiSounds, engine::Behaviour)

void UiSounds::declare(engine::TypeBuilder<UiSounds>& t) {
  GRENDIVAR_FIELDS(t, clickClip, clickVolume);
  t.staticMethod("FullScreenAdOpened", &UiSounds::FullScreenAdOpened)
   .staticMethod("FullScreenAdClosed", &UiSounds::FullScreenAdClosed);
}

void UiSounds::FullScreenAdOpened() { engine::Audio::current().duck(adDuckReason, true); }
void UiSounds::FullScreenAdClosed() { engine::Audio::current().duck(adDuckReason, false); }

void UiSounds::OnEnable() {
  // Zero means no observer is held; the check prevents a second registration and a doubled click.
  if (observer_) return;
  observer_ = engine::Button::addPressObserver([this](engine::Button*) {
    engine::EffectOptions o;
    o.volume = clickVolume;
    o.pitchJitter = 0.03f;
    o.maxVoices = 2;
    engine::Audio::current().playEffect(clickClip, o);
  });
}

void UiSounds::OnDisable() {
  if (!observer_) return;
  // The callback captures this, so it must not outlive the component.
  engine::Button::removePressObserver(observer_);
  observer_ = 0;
}
