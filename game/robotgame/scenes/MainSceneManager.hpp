// The title scene's manager: when "Main" starts (at start-up and on every
// return to the title) the game is unpaused and the progress record is read
// from the save file again, or created (unless a failed save left newer
// progress in memory). While the save file is one that could not be read
// and is kept untouched, a toast says so.
#pragma once

#include "engine/schedule/Behaviour.hpp"

class MainSceneManager : public engine::Behaviour {
  GRENDIVAR_COMPONENT(MainSceneManager)

 public:
  void Start() override;
};
