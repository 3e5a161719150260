// A behaviour attached to a scene object. The engine calls its hooks; see
// World.hpp for the order within a frame.
//
// Lifecycle, in the words the game uses:
//   created         -> Awake       (once; for an object created inactive, at its first activation)
//   enabled         -> OnEnable    (each time the component becomes enabled and its object active)
//   first activated -> Start       (once, before the component's first Update)
//   every frame     -> Update, LateUpdate
//   physics step    -> FixedUpdate
//   disabled        -> OnDisable   (component disabled, object deactivated, or before destruction)
//   destroyed       -> OnDestroy   (at the end of the frame in which Destroy was called)
#pragma once

#include <string>

#include "engine/core/Object.hpp"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;
class World;

class Component : public Object {
 public:
  static const TypeInfo& staticType();
  virtual const TypeInfo& type() const;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  // Components without an enabled flag of their own (transforms) ignore it.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <typename T>
  T* getComponent() const;

  // Hooks. Overrides need not call the base. The base versions of Update,
  // FixedUpdate and LateUpdate tell the engine that the class has none, so
  // components without them cost nothing per frame.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics contacts and particle systems that stop are heard through the
  // interfaces of their modules (engine::ContactReceiver in engine/physics,
  // engine::ParticleStoppedReceiver in engine/anim), so the core knows
  // neither.

  bool isStarted() const { return started_; }
  bool isAwake() const { return awoken_; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;  // OnEnable was called and OnDisable not since
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool hasUpdate_ = true;
  bool hasFixedUpdate_ = true;
  bool hasLateUpdate_ = true;
  int updateIndex_ = -1;  // slot in the world's list of running components
};

}  // namespace engine
