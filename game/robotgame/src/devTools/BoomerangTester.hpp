// The driver of the developer scene DevBoomerang: a hand (the robot's
// muzzle, without the robot) that throws the boomerang by key, and target
// enemies to hit. A / D (or the arrows) move the hand, W / S raise and lower
// it, F turns it round, K or Space throws (one boomerang at a time, as the
// robot does), R brings the targets back. The boomerang homes to the hand
// wherever it has gone; `report` shows its mode, heading and distance, and
// the throws, returns, hits and kills so far.
#pragma once

#include <vector>

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/schedule/Event.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/behaviours2D/attack/Boomerang.hpp"

class BoomerangTester : public engine::Behaviour {
  GRENDIVAR_COMPONENT(BoomerangTester)

 public:
  engine::Ref<engine::GameObject> hand;     // the home point: its muzzle
  std::vector<engine::Ref<engine::GameObject>> targetsAt;  // where the targets stand
  engine::Ref<engine::Text> report;
  float handSpeed = 4;
  int face = 1;  // +1 right, -1 left

  int throws = 0, returns = 0, hits = 0, kills = 0;

  // Throws when no boomerang is out; the one thrown, or null.
  Boomerang* Throw();
  void Flip();
  void ResetTargets();
  Boomerang* flying() const { return flying_.get(); }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void declare(engine::TypeBuilder<BoomerangTester>& t);

  void OnBoomerangEnd(engine::Object* sender, engine::EventArgs& e);
  void OnEnemyKilled(engine::Object* sender, engine::EventArgs& e);

 private:
  void keys();
  void countHits();
  void writeReport();
  engine::Ref<Boomerang> flying_;
  std::vector<engine::Ref<engine::GameObject>> targets_;
  std::vector<int> lastHP_;
  bool subscribed_ = false;
};
