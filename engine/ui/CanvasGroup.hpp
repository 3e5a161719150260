// Fades and silences a whole subtree of UI at once: the graphics on its
// object and below it are drawn with their alpha times `alpha` (groups above
// one another multiply), and take no pointer while `blocksRaycasts` is off.
// A disabled group does nothing. An invisible group that still blocks
// raycasts keeps catching the pointer: that is how the stage's touch buttons
// stay pressable while they are faded out for a keyboard player.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
  GRENDIVAR_COMPONENT(CanvasGroup)

 public:
  CanvasGroup() { ++alive_; }
  ~CanvasGroup() override { --alive_; }

  float alpha = 1;  // 0..1, clamped where it is read
  bool blocksRaycasts = true;

  // The product of the alphas of the enabled groups on `go` and above it.
  static float alphaAt(const GameObject& go);
  // False when an enabled group on `go` or above it lets the pointer through.
  static bool raycastsAt(const GameObject& go);

  static void declare(TypeBuilder<CanvasGroup>& t);

 private:
  // The groups that exist, in any world. Most screens have none (the board,
  // the title), and then no graphic raycast or drawn walks its ancestors
  // looking for one. A count of live objects, right at any moment, so it
  // has nothing to reset between tests.
  static inline int alive_ = 0;
};

}  // namespace engine
