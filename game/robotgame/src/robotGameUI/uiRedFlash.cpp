/*
 * Each enabling starts a new fade on the image, and the end of the fade deactivates the object,
 * ready to be shown again.
 */
#include "game/robotgame/src/robotGameUI/uiRedFlash.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/schedule/Tween.hpp"

GRENDIVAR_DEFINE_COMPONENT(uiRedFlash, engine::Behaviour)

void uiRedFlash::declare(engine::TypeBuilder<uiRedFlash>& t) {
  GRENDIVAR_FIELDS(t, image, alpha, duration);
}

void uiRedFlash::OnEnable() {
  if (!image) image = getComponent<engine::Image>();
  engine::Ref<engine::Image> img = image;
  // An older fade left running would fight over the opacity and hide the overlay during the new
  // flash.
  engine::Tweens::kill(this);
  engine::Tweens::to(this, alpha, 0, duration, [img](float a) {
    if (engine::Image* i = img.get()) i->color.a = a;
  })
      .setEase(engine::Ease::InQuad)
      .onComplete([this] { gameObject().setActive(false); });
  // Sets full strength now, without waiting for the tween's first step.
  if (engine::Image* i = img.get()) i->color.a = alpha;
}

void uiRedFlash::OnDisable() { engine::Tweens::kill(this); }
