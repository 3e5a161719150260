/*
 * Polls the mouse and then, unless it holds the stick, the touch slots, and turns a hold into
 * angle, power and vector. A begin sets posOld, then beginReset shows the parts there and
 * publishes zeros; move measures the pointer from posOld; endReset hides the parts and zeroes the
 * outputs. Mouse and touch share posOld and the temporaries, so only one may steer at a time. The
 * outputs are static, so sticks of the same joystickType write to the same ones.
 */
#include "game/vantrel/input/VntJoyStick.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/input/Touchscreen.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/vantrel/core/data/GameData.hpp"

using engine::Vector2;

GRENDIVAR_DEFINE_COMPONENT(VntJoyStick, engine::Behaviour)

Vector2 VntJoyStick::value, VntJoyStick::valueL, VntJoyStick::valueR;
float VntJoyStick::power, VntJoyStick::powerL, VntJoyStick::powerR;
float VntJoyStick::angle, VntJoyStick::angleL, VntJoyStick::angleR;

namespace {
const engine::StaticReset resetVntJoyStick(&VntJoyStick::reset);
}  // namespace

void VntJoyStick::reset() {
  value = valueL = valueR = {};
  power = powerL = powerR = 0;
  angle = angleL = angleR = 0;
}

void VntJoyStick::declare(engine::TypeBuilder<VntJoyStick>& t) {
  GRENDIVAR_FIELDS(t, joystickFront, joystickBack, joystickType, radiusOriginal, radius, posOld, touchID,
                   isPressed, isMouseLeftButtonPressed, angleTemp);
}

bool VntJoyStick::inArea(JoystickType kind, float x, int screenWidth) {
  // Both side tests are strict, so the middle belongs to neither: at width 801 half is 400, and x
  // = 400 fails Left and Right alike.
  const int half = screenWidth / 2;  // an odd width rounds down
  switch (kind) {
    case JoystickType::Left: return x < static_cast<float>(half);
    case JoystickType::Right: return x > static_cast<float>(half);
    case JoystickType::FullScreen: break;
  }
  return true;
}

void VntJoyStick::Start() {
  radius = radiusOriginal = 60;
  show(false);
  // Every kind's vector is cleared, whatever this stick's kind; the powers
  // and angles keep what they held until the next press begins or ends.
  value = valueL = valueR = {};
}

void VntJoyStick::Update() {
  const int h = engine::Screen::height();
  // _height starts at 0, so the first Update already scales the radius; at a height of 1200 it
  // becomes 60 * 1200 / 800 = 90.
  if (h != _height) {
    _height = h;
    radius = radiusOriginal * static_cast<float>(h) / 800.0f;
  }
  bool mouseHolds = false;
  updateMouse(mouseHolds);
  if (mouseHolds) return;  // touches are not looked at while the mouse holds the stick
  updateTouches();
}

void VntJoyStick::updateMouse(bool& handled) {
  engine::Mouse* mouse = engine::Mouse::current();
  if (!mouse) return;
  const bool down = mouse->leftButton().isPressed();
  const Vector2 p = mouse->position();

  if (!isMouseLeftButtonPressed && down && !GameData::pause && inArea(joystickType, p.x, engine::Screen::width())) {
    isMouseLeftButtonPressed = true;
    // Over UI the flag is taken back before anything is published, so the test runs again next
    // frame while the button is down.
    if (engine::EventSystem::IsPointerOverGameObject(engine::kMouseLeftPointerId)) {
      isMouseLeftButtonPressed = false;
      return;
    }
    posOld = p;
    beginReset();
  }
  // This does not depend on pause, so letting go during a pause still zeroes the outputs.
  if (isMouseLeftButtonPressed && !down) {
    isMouseLeftButtonPressed = false;
    endReset();
  }
  if (isMouseLeftButtonPressed && down && !GameData::pause) move(p);  // the first move measures zero
  handled = isMouseLeftButtonPressed;
}

void VntJoyStick::updateTouches() {
  engine::Touchscreen* screen = engine::Touchscreen::current();
  if (!screen) return;
  for (int i = 0; i < screen->slotCount(); ++i) {
    const engine::TouchControl& slot = screen->touch(i);
    const float pressValue = slot.pressValue();
    if (pressValue == 1 && !isPressed && !GameData::pause) {
      posOld = slot.startPosition;  // where the finger first came down
      bool over = engine::EventSystem::IsPointerOverGameObject(slot.touchId);
      if (!over && inArea(joystickType, posOld.x, engine::Screen::width())) {
        isPressed = true;
        // Stores the slot index, not the touch's own id, because the tests below compare it with
        // i.
        touchID = i;
        beginReset();
      }
    }
    // Since touchID is -1 when no slot holds the stick, other empty slots cannot end a hold.
    // Clearing isPressed also skips the move below.
    if (pressValue == 0 && i == touchID) {
      touchID = -1;
      isPressed = false;
      endReset();
    }
    if (isPressed && i == touchID) move(slot.position);
  }
}

void VntJoyStick::publish(float p, float a, Vector2 v) {
  switch (joystickType) {
    case JoystickType::FullScreen: power = p; angle = a; value = v; break;
    case JoystickType::Left: powerL = p; angleL = a; valueL = v; break;
    case JoystickType::Right: powerR = p; angleR = a; valueR = v; break;
  }
}

void VntJoyStick::show(bool on) {
  if (engine::GameObject* front = joystickFront.get()) front->setActive(on);
  if (engine::GameObject* back = joystickBack.get()) back->setActive(on);
}

void VntJoyStick::beginReset() {
  _power = 0;
  angleTemp = 0;
  valueTemp = {};
  show(true);
  if (engine::GameObject* front = joystickFront.get()) front->transform().setPosition({posOld.x, posOld.y, 0});
  if (engine::GameObject* back = joystickBack.get()) back->transform().setPosition({posOld.x, posOld.y, 0});
  publish(0, 0, {});
}

void VntJoyStick::endReset() {
  show(false);
  _power = 0;
  angleTemp = 0;
  valueTemp = {};
  publish(0, 0, {});
}

// With radius 60 and the base at (100, 100), a pointer at (130, 100) gives power 0.5 and value
// (0.5, 0). At (200, 100) the distance 100 exceeds the radius, so the base moves to (140, 100),
// the knob sits under the pointer and power is 1. With no offset atan2 gives 0 and the outputs are
// zero.
void VntJoyStick::move(Vector2 p) {
  const Vector2 d = p - posOld;
  angleTemp = std::atan2(d.y, d.x);
  float dist = d.magnitude();
  const Vector2 dir{std::cos(angleTemp), std::sin(angleTemp)};
  if (dist > radius) {
    // The base is pulled along: the finger stays on the rim.
    posOld = p - dir * radius;
    if (engine::GameObject* back = joystickBack.get()) back->transform().setPosition({posOld.x, posOld.y, 0});
    dist = radius;
  }
  // A zero radius gives power 0 instead of a division by zero.
  _power = radius > 0 ? dist / radius : 0;
  if (engine::GameObject* front = joystickFront.get())
    front->transform().setPosition({posOld.x + dist * dir.x, posOld.y + dist * dir.y, 0});
  valueTemp = dir * _power;
  publish(_power, angleTemp, valueTemp);
}
