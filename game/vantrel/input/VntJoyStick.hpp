// The on-screen stick that steers the robot on a touch screen (and with the
// mouse on a desktop). It has no fixed place: where a press begins inside the
// stick's area the base appears under the finger and the knob follows it
// within `radius`; pulled further, the base is dragged along behind.
//
// The stick publishes its state in static outputs that other parts read
// every frame; each kind of stick writes only its own trio:
//   FullScreen -> value, power, angle
//   Left       -> valueL, powerL, angleL   (presses that begin left of the middle)
//   Right      -> valueR, powerR, angleR   (presses that begin right of it)
// power is the deflection 0..1 (1 at or beyond the rim), angle the direction
// in radians (0 right, π/2 up, ±π left), value = power · (cos, sin). All are
// zero while the stick is not held.
//
// No press begins while the game is paused or on a UI element (a button);
// a touch already holding the stick keeps steering, a mouse hold keeps its
// last outputs until the button is let go. The stick needs a canvas whose
// world positions are screen pixels (every canvas of this engine).
#pragma once

#include <cstdint>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

enum class JoystickType : int32_t { FullScreen = 0, Left = 1, Right = 2 };
GRENDIVAR_ENUM_NAMES(JoystickType, "FullScreen", "Left", "Right")

class VntJoyStick : public engine::Behaviour {
  GRENDIVAR_COMPONENT(VntJoyStick)

 public:
  static engine::Vector2 value, valueL, valueR;
  static float power, powerL, powerR;
  static float angle, angleL, angleR;

  engine::Ref<engine::GameObject> joystickFront;  // the knob; hidden when not held
  engine::Ref<engine::GameObject> joystickBack;   // the base; hidden when not held
  // The stick's kind. (Named joystickType: `type` is every component's type
  // in code and the component's name key in content files.)
  JoystickType joystickType = JoystickType::FullScreen;
  float radiusOriginal = 60;  // pixels at a screen height of 800; 60 at start whatever the scene holds
  float radius = 60;          // pixels now
  engine::Vector2 posOld;     // the base's centre in screen pixels
  int touchID = -1;           // the touch slot holding the stick, -1 when none
  bool isPressed = false;     // held by a touch
  bool isMouseLeftButtonPressed = false;
  float angleTemp = 0;

  // Whether a press at screen x belongs to a stick of this kind.
  static bool inArea(JoystickType type, float x, int screenWidth);

  void Start() override;
  void Update() override;
  static void declare(engine::TypeBuilder<VntJoyStick>& t);
  static void reset();

 private:
  void beginReset();
  void endReset();
  void move(engine::Vector2 p);
  void publish(float p, float a, engine::Vector2 v);
  void show(bool on);
  void updateMouse(bool& handled);
  void updateTouches();

  float _power = 0;
  engine::Vector2 valueTemp;
  int _height = 0;
};
