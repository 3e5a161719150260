/*
 * Keeps a continuous fill, `value`, and derives whole rounds from it while the magazine is short.
 * Start must run before either is used, because it sets the share that Update divides by. The grey
 * bar shows the fill, the coloured one the rounds.
 */
#include "game/robotgame/src/robotGameUI/BulletMagazine.hpp"

#include <algorithm>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

GRENDIVAR_DEFINE_COMPONENT(BulletMagazine, engine::Behaviour)

void BulletMagazine::declare(engine::TypeBuilder<BulletMagazine>& t) {
  GRENDIVAR_FIELDS(t, listBulletMagazine, barGray, barColor, bulletMagazine, value, bulletCountMax,
                   bulletCount, perBulletPersent, speedRestorePreBullet, speedRestore);
}

namespace {
void scaleX(const engine::Ref<engine::GameObject>& o, float x) {
  if (engine::GameObject* go = o.get()) go->transform().setLocalScale({x, 1, 1});
}
}  // namespace

void BulletMagazine::Start() {
  bulletCountMax = 3;
  if (listBulletMagazine.size() >= 4)
    if (engine::Image* img = bulletMagazine.get()) img->sprite = listBulletMagazine[3];
  speedRestorePreBullet = 0.3f;
  speedRestore = static_cast<float>(bulletCountMax) * 0.3f;
  perBulletPersent = 1.0f / static_cast<float>(bulletCountMax);
}

void BulletMagazine::Update() {
  if (bulletCount < bulletCountMax) {
    value = std::min(value + speedRestorePreBullet * engine::Time::deltaTime(), 1.0f);
    // The cast drops the unfinished round: at value 0.5 with a share of 1/3, 1.5 becomes one
    // round. At 0.3 per second a round takes about 1.1 seconds.
    bulletCount = std::min(bulletCountMax, static_cast<int>(value / perBulletPersent));
    scaleX(barColor, perBulletPersent * static_cast<float>(bulletCount));
  }
  scaleX(barGray, value);
}

bool BulletMagazine::isFireEnable() {
  if (bulletCount <= 0) return false;
  bulletCount -= 1;
  // Taking off one share keeps progress towards the next round: 0.5 falls to about 0.17, not to
  // zero.
  value -= perBulletPersent;
  scaleX(barColor, value);
  return true;
}
