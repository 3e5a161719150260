#include "game/vantrel/behaviours/UnEnableSpriteRenderer.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/SpriteRenderer.hpp"

GRENDIVAR_DEFINE_COMPONENT(UnEnableSpriteRenderer, engine::Behaviour)

void UnEnableSpriteRenderer::declare(engine::TypeBuilder<UnEnableSpriteRenderer>& t) {
  GRENDIVAR_FIELDS(t, timeDelay);
  t.method("UnEnable", &UnEnableSpriteRenderer::UnEnable);
}

// A timed call rather than a routine: it still fires if the object is hidden
// meanwhile, so the sprite is off whenever the object shows again.
void UnEnableSpriteRenderer::Start() { Invoke("UnEnable", timeDelay); }

void UnEnableSpriteRenderer::UnEnable() {
  if (auto* sr = getComponent<engine::SpriteRenderer>()) sr->setEnabled(false);
}
