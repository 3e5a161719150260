/*
 * Plays this object's particle system and hands the object back to GameObjectPool by one of two
 * routes: the notice that the system has stopped, or a timer.
 */
#include "game/vantrel/behaviours/ParticleControl.hpp"

#include "engine/core/FieldCodec.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"

GRENDIVAR_DEFINE_COMPONENT(ParticleControl, engine::Behaviour)

void ParticleControl::declare(engine::TypeBuilder<ParticleControl>& t) {
  GRENDIVAR_FIELDS(t, _particleSystem);
  t.method("Play", &ParticleControl::Play).method("DestroyAfterTime", &ParticleControl::DestroyAfterTime);
}

void ParticleControl::Play(float time) {
  // Looked up on each call, replacing what the scene held; without a particle system the call does
  // nothing.
  _particleSystem = getComponent<engine::ParticleSystem>();
  engine::ParticleSystem* ps = _particleSystem.get();
  if (!ps) return;
  ps->simulate(time, true);
  ps->play(true);
}

void ParticleControl::OnParticleSystemStopped() { GameObjectPool::returnGameObject(&gameObject()); }

// Returns at once; the wait runs in the coroutine.
void ParticleControl::DestroyAfterTime(float time) { StartCoroutine(returnLater(time)); }

engine::Routine ParticleControl::returnLater(float time) {
  co_await engine::WaitForSeconds(time);
  GameObjectPool::returnGameObject(&gameObject());
}
