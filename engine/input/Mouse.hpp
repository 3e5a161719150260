// The mouse: position in screen pixels (origin bottom left, y up), the
// movement and wheel scroll of this frame, and three buttons.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/input/InputDevice.hpp"

namespace engine {

enum class MouseButton { Left, Right, Middle };

class Mouse : public InputDevice {
 public:
  Mouse(int id, std::string name) : InputDevice(DeviceKind::Mouse, id, std::move(name)) { pending_.reserve(kQueueRoom); }
  // The mouse of the current world, or null when none is present.
  static Mouse* current();

  Vector2 position() const { return position_; }
  Vector2 delta() const { return delta_; }
  // Wheel steps this frame (y up = away from the player).
  Vector2 scroll() const { return scroll_; }
  const ButtonControl& button(MouseButton b) const { return buttons_[static_cast<int>(b)]; }
  const ButtonControl& leftButton() const { return button(MouseButton::Left); }
  const ButtonControl& rightButton() const { return button(MouseButton::Right); }
  const ButtonControl& middleButton() const { return button(MouseButton::Middle); }

  // Feeding: applied at the next frame start, in order.
  void queueMove(Vector2 position);
  void queueButton(MouseButton b, bool down);
  void queueScroll(Vector2 steps);

  // For the input system.
  void applyFrame(double now);
  void releaseAll();

 private:
  struct Event {
    enum Kind { Move, Button, Scroll } kind;
    Vector2 v;
    MouseButton button = MouseButton::Left;
    bool down = false;
  };
  Vector2 position_;
  Vector2 delta_;
  Vector2 scroll_;
  ButtonControl buttons_[3];
  std::vector<Event> pending_;
};

}  // namespace engine
