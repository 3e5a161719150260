// An enemy's sounds, read off the enemy beside it: its arrival (the boss's
// roar), a hit that leaves it standing (its stun time starts) with the
// wobble of the stun. Its burst
// when it dies is its smoke's SoundCue; its shots are its bullets'.
#pragma once

#include <string>

#include "engine/schedule/Behaviour.hpp"

class EnemySounds : public engine::Behaviour {
  GRENDIVAR_COMPONENT(EnemySounds)

 public:
  std::string hitClip = "audio/fx/enemy-hit";
  std::string stunClip = "audio/fx/enemy-stun";
  std::string appearClip;  // played when it enters the stage; none for most

  void OnEnable() override;
  void LateUpdate() override;

  static void declare(engine::TypeBuilder<EnemySounds>& t);

 private:
  float stunTimer_ = 0;
  int hp_ = 0;
};
