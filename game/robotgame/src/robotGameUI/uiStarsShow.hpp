// The stars a finished level earned, on its completion panel: when the panel
// opens, the first `bar.star` pictures show in colour and the rest grey.
#pragma once

#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "game/robotgame/src/robotGameUI/Start3Bar.hpp"

class uiStarsShow : public engine::Behaviour {
  GRENDIVAR_COMPONENT(uiStarsShow)

 public:
  engine::Ref<Start3Bar> bar;                         // the level's star bar
  std::vector<engine::Ref<engine::GameObject>> stars; // images, in order
  const engine::Material* greyMaterial = nullptr;     // for the stars not earned

  void OnEnable() override;

  static void declare(engine::TypeBuilder<uiStarsShow>& t);
};
