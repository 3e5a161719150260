// The door of a boss's hall. The first time the robot passes it, the boss's
// banner (a template holding a `UIBossInfo`, "RobotGameUI/BossBanner" unless
// the level says otherwise) is placed on the stage's in-game canvas and flies
// its portrait "image/<bossId>" across the screen; it removes itself when
// done. The gate changes nothing in play: the boss walks its hall from the
// start, and nothing pauses while the banner flies.
#pragma once

#include <string>

#include "engine/core/Object.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/schedule/Behaviour.hpp"

class BossGate : public engine::Behaviour, public engine::ContactReceiver {
  GRENDIVAR_COMPONENT(BossGate)

 public:
  std::string bossId = "EnemyBoss";
  std::string banner = "RobotGameUI/BossBanner";
  bool passed = false;  // the banner has been shown; the gate is spent

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // Puts the banner up: false (with one log line) when the template or the
  // canvas is missing, and the gate is spent either way.
  bool ShowBanner();

  static void declare(engine::TypeBuilder<BossGate>& t);
};
