/*
 * Fades its object in or out through a CanvasGroup, depending on the kind of input in use. current
 * picks the kind, showsFor looks up the flag for it, and apply moves the alpha towards 1 or 0.
 * Only the alpha is changed here, so the object stays active and its Update can fade it back in.
 */
#include "game/vantrel/input/InputKindShow.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/CanvasGroup.hpp"

GRENDIVAR_DEFINE_COMPONENT(InputKindShow, engine::Behaviour)

void InputKindShow::declare(engine::TypeBuilder<InputKindShow>& t) {
  GRENDIVAR_FIELDS(t, pointer, keys, pad, fadeTime);
}

InputKind InputKindShow::current() {
  engine::InputSystem& input = engine::InputSystem::current();
  if (std::optional<engine::DeviceKind> used = input.lastUsedKind()) {
    switch (*used) {
      case engine::DeviceKind::Keyboard: return InputKind::Keys;
      case engine::DeviceKind::Gamepad: return InputKind::Pad;
      case engine::DeviceKind::Mouse:
      case engine::DeviceKind::Touchscreen: return InputKind::Pointer;
    }
  }
  // No device has been used yet, so the platform decides: a phone or simulated touch gives
  // Pointer, anything else Keys.
  const engine::RuntimePlatform os = engine::Application::platform();
  const bool phone = os == engine::RuntimePlatform::Android || os == engine::RuntimePlatform::IOS;
  return phone || input.simulateTouchWithMouse() ? InputKind::Pointer : InputKind::Keys;
}

bool InputKindShow::showsFor(InputKind kind) const {
  switch (kind) {
    case InputKind::Pointer: return pointer;
    case InputKind::Keys: return keys;
    case InputKind::Pad: return pad;
  }
  return false;
}

void InputKindShow::Awake() {
  // apply does nothing without a group, so one is added when the object has none.
  if (!getComponent<engine::CanvasGroup>()) gameObject().addComponent<engine::CanvasGroup>();
}

// A screen that opens shows the right controls at once, without a fade.
void InputKindShow::OnEnable() { apply(true); }

void InputKindShow::Update() { apply(false); }

void InputKindShow::apply(bool instant) {
  auto* group = getComponent<engine::CanvasGroup>();
  if (!group) return;
  const float target = showsFor(current()) ? 1.0f : 0.0f;
  // A zero or negative fadeTime switches at once, which also keeps it out of the division below.
  if (instant || fadeTime <= 0) {
    group->alpha = target;
    return;
  }
  // Unscaled time lets the fade run while game time is stopped. With a fadeTime of 0.25 and a
  // frame of 0.05 s the step is 0.2, five frames for a full fade; min and max stop it at the
  // target.
  const float step = engine::Time::unscaledDeltaTime() / fadeTime;
  group->alpha = group->alpha < target ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
}
