// A demonstration listener of the kit's action map: it keeps the latest
// move vector, stick vector and jump flag, and logs what it hears.
#pragma once

#include <memory>

#include "engine/core/Math.hpp"
#include "engine/input/InputAction.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "game/vantrel/input/VantrelInputAction.hpp"

class DemoVntInput : public engine::Behaviour {
  GRENDIVAR_COMPONENT(DemoVntInput)

 public:
  std::unique_ptr<VantrelInputAction> vNtInputAction;
  engine::Vector2 move;
  engine::Vector2 moveJoyStick;
  bool jump = false;

  void Jump();
  void joystickMove(engine::CallbackContext& context);
  void joystickCancel(engine::CallbackContext& context);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void declare(engine::TypeBuilder<DemoVntInput>& t);
};
