// A sound when something starts to move: the curtain's upper half going down
// (closing) or up (opening), the level pages' strip sliding. It watches the
// target's anchored position (its local position when it has no rect) along
// one axis each frame and plays once at the start of every movement, by the
// direction it takes. A movement starts from rest (`restFrames` frames
// standing still), so an ease that overshoots and comes back, or slows for a
// frame, is still one movement.
#pragma once

#include <string>

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

class MotionSounds : public engine::Behaviour {
  GRENDIVAR_COMPONENT(MotionSounds)

 public:
  engine::Ref<engine::GameObject> target;  // its own object when unset
  bool vertical = false;                   // watch y instead of x
  std::string clipIncrease;                // the movement starts towards larger values
  std::string clipDecrease;                // ... towards smaller ones ("" uses clipIncrease)
  float volume = 1;
  float threshold = 0.5f;                  // units a frame that count as moving
  int restFrames = 6;                      // frames standing still that end a movement

  void OnEnable() override;
  void LateUpdate() override;

  static void declare(engine::TypeBuilder<MotionSounds>& t);

 private:
  bool havePosition_ = false;
  float last_ = 0;
  int still_ = 0;  // frames without movement
};
