/*
 * Blends a graphic's colour towards the effect colour by the clamped factor, or not at all while
 * disabled.
 */
#include "engine/ui/UIColorEffect.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(UIColorEffect, Component)

void UIColorEffect::declare(TypeBuilder<UIColorEffect>& t) {
  t.field("colorFactor", &UIColorEffect::colorFactor).field("effectColor", &UIColorEffect::effectColor);
}

float UIColorEffect::factor() const { return enabled() ? mathf::clamp01(colorFactor) : 0.0f; }

Color UIColorEffect::apply(Color own) const {
  // With f 0.25, red going from 1 to 0 gives 0.75; alpha stays.
  float f = factor();
  return {mathf::lerp(own.r, effectColor.r, f), mathf::lerp(own.g, effectColor.g, f), mathf::lerp(own.b, effectColor.b, f),
          own.a};
}

}  // namespace engine
