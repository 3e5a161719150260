/*
 * Listens to the GamePlay actions and keeps their latest values in public fields. Awake creates
 * the action map and subscribes, OnEnable and OnDisable switch the map on and off, and OnDestroy
 * disposes of it. The stick's handlers write both moveJoyStick and move, so move holds whatever
 * the Move action or the stick reported last.
 */
#include "game/vantrel/input/DemoVntInput.hpp"

#include <cstdio>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"

using engine::CallbackContext;
using engine::Vector2;

GRENDIVAR_DEFINE_COMPONENT(DemoVntInput, engine::Behaviour)

namespace {
std::string text(Vector2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
  return buf;
}
}  // namespace

void DemoVntInput::declare(engine::TypeBuilder<DemoVntInput>& t) {
  GRENDIVAR_FIELDS(t, move, moveJoyStick, jump);
  t.method("Jump", &DemoVntInput::Jump);
}

void DemoVntInput::Awake() {
  engine::Log::info("DemoVntInput.Awake()");
  vNtInputAction = std::make_unique<VantrelInputAction>();
  auto gamePlay = vNtInputAction->GamePlay();
  engine::InputAction* moveAction = gamePlay.Move();
  engine::InputAction* jumpAction = gamePlay.Jump();
  engine::InputAction* stick = gamePlay.JoyStickL();
  // With any of the three actions absent nothing is subscribed, so the fields keep their starting
  // values. The map still exists and is still enabled and disabled.
  if (!moveAction || !jumpAction || !stick) return;
  moveAction->performed.add([this](CallbackContext& c) { move = c.readValue<Vector2>(); }, this);
  // Without this reset the last vector would stay in move after the input is released.
  moveAction->canceled.add([this](CallbackContext&) { move = {}; }, this);
  // The flag is true from the action's start until its cancel, so it tells that jump is held, not
  // that a jump happened.
  jumpAction->started.add([this](CallbackContext&) { Jump(); }, this);
  jumpAction->canceled.add([this](CallbackContext&) { jump = false; }, this);
  stick->performed.add([this](CallbackContext& c) { moveJoyStick = c.readValue<Vector2>(); }, this);
  stick->canceled.add([this](CallbackContext&) { moveJoyStick = {}; }, this);
  // A second pair of handlers on the same stick action: the lambdas above fill moveJoyStick, these
  // fill move and log it.
  stick->performed.add(this, &DemoVntInput::joystickMove);
  stick->canceled.add(this, &DemoVntInput::joystickCancel);
}

void DemoVntInput::OnEnable() {
  engine::Log::info("DemoVntInput.OnEnable()");
  // The map is made in Awake; the test covers a call without one.
  if (vNtInputAction) vNtInputAction->GamePlay().Enable();
}

void DemoVntInput::OnDisable() {
  engine::Log::info("DemoVntInput.OnDisable()");
  if (vNtInputAction) vNtInputAction->GamePlay().Disable();
}

void DemoVntInput::OnDestroy() {
  // Only disposes of the map; the object is freed later, with the unique_ptr that owns it.
  if (vNtInputAction) vNtInputAction->Dispose();
}

void DemoVntInput::Jump() {
  engine::Log::info("DemoVntInput.Jump()");
  jump = true;
}

void DemoVntInput::joystickMove(CallbackContext& context) {
  move = context.readValue<Vector2>();
  engine::Log::info("DemoVntInput.joystickMove() move:" + text(move));
}

void DemoVntInput::joystickCancel(CallbackContext&) {
  move = {};
  engine::Log::info("DemoVntInput.joystickCancel() move:" + text(move));
}
