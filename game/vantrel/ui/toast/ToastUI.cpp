/*
 * Fills one toast and runs its timed exit. setup writes the text and picture and starts the timer,
 * end1 moves the strip up, and end2 hands the object to the pool. Since the same object can come
 * back for another message, setup sets again whatever the last use changed.
 */
#include "game/vantrel/ui/toast/ToastUI.hpp"

#include <map>

#include "engine/core/Asset.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/schedule/Tween.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"

GRENDIVAR_DEFINE_COMPONENT(ToastUI, engine::Behaviour)

void ToastUI::declare(engine::TypeBuilder<ToastUI>& t) {
  GRENDIVAR_FIELDS(t, text, Icon, newY);
  t.method("end1", &ToastUI::end1)
   .method("end2", &ToastUI::end2);
}

namespace {
// One sprite per icon picture: sprites made at run time live as long as the
// world's resources, so they are made once per world.
struct IconSprites : engine::WorldService {
  explicit IconSprites(engine::World&) {}
  std::map<const engine::Texture2D*, const engine::Sprite*> made;
};

const engine::Sprite* iconSprite(const engine::Texture2D* tex) {
  auto& made = engine::World::current().service<IconSprites>().made;
  // The lookup adds a null entry for a new texture, and the reference lets the sprite made below
  // be stored in it.
  const engine::Sprite*& s = made[tex];
  if (!s)
    s = engine::Sprite::create(tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
                               {0.5f, 0.5f});
  return s;
}
}  // namespace

void ToastUI::setup(const ToastInfo& info, engine::Vector3 pos) {
  transform().setLocalScale({1, 1, 1});
  transform().setLocalPosition(pos);
  if (engine::Text* t = text.get()) t->setText(info.Message);
  engine::Image* icon = Icon.get();
  // Read on the first setup only; later the image may still hold the previous toast's icon.
  if (icon && !setUpOnce_) templateIcon_ = icon->sprite;
  setUpOnce_ = true;
  if (icon) icon->sprite = templateIcon_;
  if (!info.IconID.empty()) {
    // A missing picture leaves the template's own picture in place.
    if (const engine::Texture2D* tex = engine::Texture2D::load("uiItemIcon/" + info.IconID)) {
      if (icon) icon->sprite = iconSprite(tex);
    }
  }
  // A toast placed at y -80 ends its rise at -60.
  newY = pos.y + 20;
  Invoke("end1", info.timeDelay);
}

void ToastUI::end1() {
  engine::Tweens::localMoveY(transform(), newY, 0.5f).onComplete([this] { end2(); });
}

void ToastUI::end2() { GameObjectPool::returnGameObject(&gameObject()); }
