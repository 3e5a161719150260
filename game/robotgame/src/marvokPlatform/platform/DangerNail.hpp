// A nail hazard: the robot that touches it takes a hit and is knocked
// straight up at `power` (the robot reads it; the nails carry the tag
// "DangerPlatformPlayer").
#pragma once

#include "engine/schedule/Behaviour.hpp"

class DangerNail : public engine::Behaviour {
  GRENDIVAR_COMPONENT(DangerNail)

 public:
  float power = 12;

  static void declare(engine::TypeBuilder<DangerNail>& t);
};
