/*
 * Implements the component base: passing changes of the enabled flag to the world, and per-frame
 * hooks that mark themselves as absent.
 */
#include "engine/core/Component.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(Component, Component)

const TypeInfo& Component::type() const { return staticType(); }

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is stored first, so the world sees the new value; a component without an object only
  // stores it.
  if (gameObject_) World::current().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::Update() { hasUpdate_ = false; }
void Component::FixedUpdate() { hasFixedUpdate_ = false; }
void Component::LateUpdate() { hasLateUpdate_ = false; }

}  // namespace engine
