/*
 * Shakes through a chain of timed calls: Shake sets the counter and books the first Shaking, which
 * books its successor until the counter runs out. Offsets are taken from the place stored in
 * Start, so they do not add up, but an element moved since then jumps back there.
 */
#include "game/vantrel/behaviours/RectTransformShake.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RectTransform.hpp"

GRENDIVAR_DEFINE_COMPONENT(RectTransformShake, engine::Behaviour)

void RectTransformShake::declare(engine::TypeBuilder<RectTransformShake>& t) {
  GRENDIVAR_FIELDS(t, posOld, isShaking, times, _timeJS, timeSpace);
  t.method("Shake", &RectTransformShake::Shake)
   .method("Shaking", &RectTransformShake::Shaking);
}

void RectTransformShake::Start() {
  times = 4;
  timeSpace = 0.06f;
  if (engine::RectTransform* rt = gameObject().rectTransform())
    posOld = rt->anchoredPosition3D();
  else
    engine::Log::warning("RectTransformShake: " + gameObject().name() + " is not a UI element");
}

void RectTransformShake::Shake() {
  if (isShaking) return;
  isShaking = true;
  _timeJS = times;
  Invoke("Shaking", 0.1f);
}

void RectTransformShake::Shaking() {
  engine::RectTransform* rt = gameObject().rectTransform();
  float r1 = engine::Random::Range(-10.0f, 10.0f);
  float r2 = engine::Random::Range(-10.0f, 10.0f);
  if (rt) rt->setAnchoredPosition3D(posOld + engine::Vector3{r1, r2, 0});
  // With times at 4 the calls come 0.1, 0.16, 0.22 and 0.28 s after Shake; the fourth reaches 0
  // and restores the place itself.
  --_timeJS;
  if (_timeJS > 0) {
    Invoke("Shaking", timeSpace);
    return;
  }
  isShaking = false;
  if (rt) rt->setAnchoredPosition3D(posOld);
}
