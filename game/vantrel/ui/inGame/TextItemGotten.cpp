/*
 * Tweens the object's local y relative to where it stands when init is called, then runs remove,
 * whose body is empty, on completion.
 */
#include "game/vantrel/ui/inGame/TextItemGotten.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/schedule/Tween.hpp"

GRENDIVAR_DEFINE_COMPONENT(TextItemGotten, engine::Behaviour)

void TextItemGotten::declare(engine::TypeBuilder<TextItemGotten>& t) {
  t.method("init", &TextItemGotten::init).method("remove", &TextItemGotten::remove);
}

void TextItemGotten::init() {
  engine::Tweens::localMoveY(transform(), transform().localPosition().y + 40, 1).onComplete([this] { remove(); });
}

void TextItemGotten::remove() {}
