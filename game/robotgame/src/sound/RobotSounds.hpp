// The player robot's own sounds, read off the robot as it plays: a jump
// (its jump cool-down starts), a spring (its spring cool-down starts), a
// landing after a fall (louder the longer it fell), the switch platforms
// turning over (every jump turns them, when the level has any), and the
// clank of a nail platform. Steps and the arm swing come from the robot's
// animation events (SoundCue on its body); hits from the bus (StageSounds).
//
// It sits on the robot beside PlayerRobot, after it, and only reads.
#pragma once

#include "engine/physics/ContactReceiver.hpp"
#include "engine/schedule/Behaviour.hpp"

class RobotSounds : public engine::Behaviour, public engine::ContactReceiver {
  GRENDIVAR_COMPONENT(RobotSounds)

 public:
  float landAfterSeconds = 0.25f;  // shorter hops land quietly, without a thump

  void OnEnable() override;
  void LateUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  static void declare(engine::TypeBuilder<RobotSounds>& t);

 private:
  float jumpTimer_ = 0, springTimer_ = 0;
  bool onGround_ = true;
  float airborne_ = 0;
  int switchPhase_ = 0;
};
