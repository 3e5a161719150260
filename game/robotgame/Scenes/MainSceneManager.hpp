// The title scene's manager: when "Main" starts (at start-up and on every
// return to the title) the game is unpaused and the progress record is read
// from the save file again, or created.
#pragma once

#include "engine/schedule/Behaviour.hpp"

class MainSceneManager : public engine::Behaviour {
  GRENDIVAR_COMPONENT(MainSceneManager)

 public:
  void Start() override;
};
