// Keeps a centred UI element in the middle of the safe area rather than of
// the screen. With a notch on one side or a bar at the bottom only, a tall
// panel centred on the screen runs over the far edge of the safe area; moved
// by half the difference of the insets it fits. Without insets it stays
// exactly where it was designed.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/schedule/Behaviour.hpp"

class UISafeCentre : public engine::Behaviour {
  GRENDIVAR_COMPONENT(UISafeCentre)

 public:
  engine::Vector2 designed{};  // the anchored position as designed, taken at start

  // The anchored position for the current screen and safe area.
  engine::Vector2 centredPosition() const;

  void Start() override;
  void Update() override;
  static void declare(engine::TypeBuilder<UISafeCentre>& t);

 private:
  engine::Rect seen_{};  // the safe area laid out for last
  int width_ = 0, height_ = 0;
};
