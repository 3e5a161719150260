// The gold counter: shows the progress record's gold and follows it with at
// most about half a second of delay. Without a progress record it keeps the
// text the scene gave it.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Text.hpp"

class UIGold : public engine::Behaviour {
  GRENDIVAR_COMPONENT(UIGold)

 public:
  engine::Ref<engine::Text> textGold;
  float js = 0;

  void OnEnable() override;
  void Update() override;
  static void declare(engine::TypeBuilder<UIGold>& t);
};
