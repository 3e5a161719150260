/*
 * Detects hits by comparing the enemy's stun timer and HP with the values kept from the previous
 * LateUpdate. OnEnable takes the first values, so a stun already running is not heard as a new
 * hit.
 */
#include "game/robotgame/src/sound/EnemySounds.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/FieldCodec.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBase.hpp"

GRENDIVAR_DEFINE_COMPONENT(EnemySounds, engine::Behaviour)

void EnemySounds::declare(engine::TypeBuilder<EnemySounds>& t) { GRENDIVAR_FIELDS(t, hitClip, stunClip, appearClip); }

void EnemySounds::OnEnable() {
  if (const EnemyBase* e = getComponent<EnemyBase>()) {
    stunTimer_ = e->hitTimeJS;
    hp_ = e->HP;
  }
  if (!appearClip.empty()) engine::Audio::current().playEffect(appearClip);
}

void EnemySounds::LateUpdate() {
  const EnemyBase* e = getComponent<EnemyBase>();
  if (!e) return;
  // HP falling from 3 to 2 as the timer rises plays both clips; falling from 1 to 0 plays neither.
  if (e->hitTimeJS > stunTimer_ + 1e-6f && e->HP > 0 && e->HP < hp_) {
    engine::EffectOptions o;
    o.pitchJitter = 0.06f;
    engine::Audio::current().playEffect(hitClip, o);
    o.volume = 0.7f;
    engine::Audio::current().playEffect(stunClip, o);
  }
  // Stored each frame so the baseline follows the timer down and the next rise stands out.
  stunTimer_ = e->hitTimeJS;
  hp_ = e->HP;
}
