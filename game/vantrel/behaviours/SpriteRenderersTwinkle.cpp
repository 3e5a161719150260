/*
 * Blinks by toggling the gathered renderers in a coroutine, with isTwinkling barring a second one.
 * Running to the end and being cut short by Rest both switch the renderers on, so neither an odd
 * count nor an interruption leaves the character invisible.
 */
#include "game/vantrel/behaviours/SpriteRenderersTwinkle.hpp"

#include "engine/core/FieldCodec.hpp"

GRENDIVAR_DEFINE_COMPONENT(SpriteRenderersTwinkle, engine::Behaviour)

void SpriteRenderersTwinkle::declare(engine::TypeBuilder<SpriteRenderersTwinkle>& t) {
  GRENDIVAR_FIELDS(t, times, timeSpace, isTwinkling, listSpriteRenderer);
  t.method("Rest", &SpriteRenderersTwinkle::Rest)
      .methodWith<int>("Twinkle", [](SpriteRenderersTwinkle& s, int n) { s.Twinkle(n, s.timeSpace); });
}

void SpriteRenderersTwinkle::Start() {
  listSpriteRenderer.clear();
  // Gathered once: a child added or activated later does not blink.
  for (engine::SpriteRenderer* sr : gameObject().getComponentsInChildren<engine::SpriteRenderer>(false))
    listSpriteRenderer.push_back(sr);
}

void SpriteRenderersTwinkle::Twinkle(int t, float space) {
  if (isTwinkling) return;
  times = t;
  timeSpace = space;
  isTwinkling = true;
  routine_ = StartCoroutine(blink());
}

engine::Routine SpriteRenderersTwinkle::blink() {
  while (true) {
    if (times <= 0) {
      setAll(true);
      isTwinkling = false;
      routine_ = {};
      co_return;
    }
    // With 4 flips 0.08 s apart, the last comes 0.24 s after the first, and the blink ends at 0.32
    // s.
    --times;
    for (auto& ref : listSpriteRenderer)
      if (engine::SpriteRenderer* sr = ref.get()) sr->setEnabled(!sr->enabled());
    co_await engine::WaitForSeconds(timeSpace);
  }
}

void SpriteRenderersTwinkle::setAll(bool on) {
  for (auto& ref : listSpriteRenderer)
    if (engine::SpriteRenderer* sr = ref.get()) sr->setEnabled(on);
}

void SpriteRenderersTwinkle::Rest() {
  // A blink left running after a disable would flip the sprites again later.
  if (routine_) StopCoroutine(routine_);
  routine_ = {};
  setAll(true);
  isTwinkling = false;
}

void SpriteRenderersTwinkle::OnDisable() { Rest(); }
