// The start-up hook: whatever scene the build opens with, the game goes on to
// the title scene "Main". It sits in the first scene beside the process-wide
// singletons.
//
// Something shown before the title (the studio splash) holds the start-up
// while it is on screen: LoadLogin then waits for the last release.
#pragma once

#include "engine/schedule/Behaviour.hpp"

class AlwaysLoadScene : public engine::Behaviour {
  GRENDIVAR_COMPONENT(AlwaysLoadScene)

 public:
  // A plain single-scene load of "Main" (no curtain, no progress text), once
  // per process; later calls do nothing. While held, the load waits.
  static void LoadLogin();

  // Holds the start-up (call it before the first scene's Start, from an
  // Awake); the last release carries out a load asked for meanwhile.
  static void hold();
  static void release();
  static bool isHeld() { return holds_ > 0; }

  // The first scene has loaded and its singletons are awake: start-up goes on.
  void Start() override;

  static void reset();

 private:
  static bool loaded_;
  static bool asked_;
  static int holds_;
};
