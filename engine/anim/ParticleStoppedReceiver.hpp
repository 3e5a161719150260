// What a component implements to hear that the particle system on its
// object has stopped and its last particle (and its children's) has died:
// ParticleSystem calls OnParticleSystemStopped() once per cycle on every
// such component of the system's object, in the order they were added.
//
//   class Effect : public engine::Behaviour, public engine::ParticleStoppedReceiver {
//     void OnParticleSystemStopped() override;  // e.g. back to the pool
//   };
#pragma once

namespace engine {

class ParticleStoppedReceiver {
 public:
  virtual void OnParticleSystemStopped() = 0;

 protected:
  ParticleStoppedReceiver() = default;
  ParticleStoppedReceiver(const ParticleStoppedReceiver&) = default;
  ParticleStoppedReceiver& operator=(const ParticleStoppedReceiver&) = default;
  ~ParticleStoppedReceiver() = default;  // components are deleted as components, never as receivers
};

}  // namespace engine
