// A particle effect that gives itself back to the object pool when it has
// played out (smoke, sparks, debris). Fetched again and shown, it plays anew.
#pragma once

#include "engine/anim/ParticleStoppedReceiver.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

class ParticleControl : public engine::Behaviour, public engine::ParticleStoppedReceiver {
  GRENDIVAR_COMPONENT(ParticleControl)

 public:
  engine::Ref<engine::ParticleSystem> _particleSystem;  // the system of this object

  // Fast-forwards the effect by `time` seconds at once (child systems too,
  // without restarting), then plays it from there.
  void Play(float time);
  // Gives the object back to the pool `time` seconds (scaled time) from now.
  void DestroyAfterTime(float time);

  void OnParticleSystemStopped() override;
  static void declare(engine::TypeBuilder<ParticleControl>& t);

 private:
  engine::Routine returnLater(float time);
};
