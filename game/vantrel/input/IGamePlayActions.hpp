// Receives the notifications of the "GamePlay" actions: each operation is
// called when its action starts, performs and is cancelled.
#pragma once

#include "engine/input/InputAction.hpp"

class IGamePlayActions {
 public:
  virtual ~IGamePlayActions() = default;
  virtual void OnMove(engine::CallbackContext& context) = 0;
  virtual void OnJump(engine::CallbackContext& context) = 0;
  virtual void OnAttack(engine::CallbackContext& context) = 0;
  virtual void OnJoyStickL(engine::CallbackContext& context) = 0;
  virtual void OnJoyStickR(engine::CallbackContext& context) = 0;
  virtual void OnBomb(engine::CallbackContext& context) = 0;
  virtual void OnPause(engine::CallbackContext& context) = 0;
};
