// The boss portrait that flies through at a boss's entrance: it rises into
// view in 0.5 s, rests, drifts up 100 units between 0.8 s and 2.8 s, leaves
// at the top by 3.3 s and then destroys itself. Portraits are "image/<id>".
#pragma once

#include <string>

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Image.hpp"

class UIBossInfo : public engine::Behaviour {
  GRENDIVAR_COMPONENT(UIBossInfo)

 public:
  engine::Ref<engine::Image> ImageBoss;

  // A boss without a portrait keeps the current picture and still flies through.
  void SetUp(const std::string& BossID);
  void End();

  static void declare(engine::TypeBuilder<UIBossInfo>& t);
};
