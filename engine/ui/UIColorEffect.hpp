// Shifts the colours of the graphics on its object and below it towards an
// effect colour: colorFactor 1 shows them fully in effectColor, 0 in their
// own colours, values between blend. The nearest effect above a graphic (its
// own object first) is the one that applies; effects do not stack.
//
// For the renderer, the exact blend out = (1 - f) * texture * colour + f *
// effectColor (alpha = texture alpha * colour alpha) takes two passes: the
// texture tinted by (1 - f) * colour with normal blending, then a white
// silhouette of the texture tinted effectColor with alpha f * colour alpha,
// added (SDL_BLENDMODE_ADD).
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

class UIColorEffect : public Component {
  GRENDIVAR_COMPONENT(UIColorEffect)

 public:
  float colorFactor = 1;  // 0..1, clamped where it is read
  Color effectColor = Color::white();

  float factor() const;  // colorFactor clamped, 0 while disabled
  // The blend of an untextured colour (what the effect does to vertex colours).
  Color apply(Color own) const;

  static void declare(TypeBuilder<UIColorEffect>& t);
};

}  // namespace engine
