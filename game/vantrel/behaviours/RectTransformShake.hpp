// Jolts a UI element around its place a few times (a wrong part dropped on
// the assembly board), then puts it back.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/schedule/Behaviour.hpp"

class RectTransformShake : public engine::Behaviour {
  GRENDIVAR_COMPONENT(RectTransformShake)

 public:
  engine::Vector3 posOld{};  // the anchored position at start
  bool isShaking = false;
  int times = 6;             // set to 4 at start
  int _timeJS = 0;
  float timeSpace = 0.05f;   // set to 0.06 at start

  // Four jolts of up to 10 canvas units each way, the first 0.1 s after the
  // call, then every `timeSpace` seconds; the element is back in place right
  // after the last one. Ignored while a shake is running.
  void Shake();
  // One jolt; the next is a timed call of this operation.
  void Shaking();

  void Start() override;
  static void declare(engine::TypeBuilder<RectTransformShake>& t);
};
