/*
 * Samples one coordinate of the target per frame and compares it with the previous sample, playing
 * an effect when a large enough step follows a rest. Enabling, or finding the target inactive,
 * discards the sample and counts as rested, so the first frame back only records a position.
 */
#include "game/vantrel/sound/MotionSounds.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Transform.hpp"

GRENDIVAR_DEFINE_COMPONENT(MotionSounds, engine::Behaviour)

void MotionSounds::declare(engine::TypeBuilder<MotionSounds>& t) {
  GRENDIVAR_FIELDS(t, target, vertical, clipIncrease, clipDecrease, volume, threshold, restFrames);
}

void MotionSounds::OnEnable() {
  havePosition_ = false;
  still_ = restFrames;
}

void MotionSounds::LateUpdate() {
  engine::GameObject* go = target ? target.get() : &gameObject();
  if (!go || !go->activeInHierarchy()) {
    havePosition_ = false;
    still_ = restFrames;
    return;
  }
  float at = 0;
  if (const engine::RectTransform* rt = go->rectTransform()) {
    const engine::Vector2 p = rt->anchoredPosition();
    at = vertical ? p.y : p.x;
  } else {
    const engine::Vector3 p = go->transform().localPosition();
    at = vertical ? p.y : p.x;
  }
  if (havePosition_) {
    // With threshold 0.5, going from 10 to 10.4 is rest and to 10.6 is an increase; a slow drift
    // stays rest, since last_ follows each frame.
    const int dir = at > last_ + threshold ? 1 : at < last_ - threshold ? -1 : 0;
    if (dir != 0 && still_ >= restFrames) {
      const std::string& clip = dir > 0 || clipDecrease.empty() ? clipIncrease : clipDecrease;
      engine::EffectOptions o;
      o.volume = volume;
      o.maxVoices = 2;
      if (!clip.empty()) engine::Audio::current().playEffect(clip, o);
    }
    still_ = dir == 0 ? still_ + 1 : 0;
  }
  last_ = at;
  havePosition_ = true;
}
