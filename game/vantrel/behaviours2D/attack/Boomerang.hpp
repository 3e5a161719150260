// The robot's boomerang: flies 4.5 units straight out from the muzzle, then
// turns back and homes on a point 0.5 above the muzzle, turning at most
// `omega` degrees a frame, until it is within 0.4 of it; then it tells the
// robot (GameEventRobotGame.OnBoomerangEnd) and goes back to the pool. It
// ignores the pause flag and flies through ground. A frame longer than
// 1/60 s is flown as several steps of at most 1/60 s each (a turn of `omega`
// per step), so it comes back at any frame rate.
//
// Headings are degrees with 0 pointing straight down and 90 to the right;
// while homing the heading is also the object's z rotation.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

class Boomerang : public engine::Behaviour {
  GRENDIVAR_COMPONENT(Boomerang)

 public:
  int mode = 0;  // 0 idle, 1 flying out, 2 homing back
  float speedBack = 10;
  float speedThrow = 10;
  engine::Ref<engine::GameObject> heroFirePoint;
  float targetX = 0;
  float targetY = 0;
  float faceX = 0;
  float rotation = 0;
  float omega = 0.05f;

  // Starts a throw from the muzzle in the direction faceX (+1 or -1).
  void Init(engine::GameObject* firePoint, float faceX);

  void Update() override;
  void OnDisable() override;

  static void declare(engine::TypeBuilder<Boomerang>& t);
};
