// The start-up hook: whatever scene the build opens with, the game goes on to
// the title scene "Main". It sits in the first scene beside the process-wide
// singletons.
#pragma once

#include "engine/schedule/Behaviour.hpp"

class AlwaysLoadScene : public engine::Behaviour {
  GRENDIVAR_COMPONENT(AlwaysLoadScene)

 public:
  // A plain single-scene load of "Main" (no curtain, no progress text), once
  // per process; later calls do nothing.
  static void LoadLogin();

  // The first scene has loaded and its singletons are awake: start-up goes on.
  void Start() override;

  static void reset();

 private:
  static bool loaded_;
};
