// The stage's part of the debug drawing (engine::Gizmos, switched from the
// debug panel): with it on, every frame it draws what the enemies look at
// and where they turn. A shooter's sight line runs from its muzzle (the boss
// to its target, a gunner straight ahead for `gunnerSight` units, brighter
// in the last second before a shot); a walker's heading is a short arrow;
// every edge marker is a post in its spawn id's colour with a tick towards
// the side it guards. The wall probes, the robot's ground probe and a
// bomb's blast draw themselves, being circle queries (Physics2D).
#pragma once

#include "engine/core/Math.hpp"
#include "engine/schedule/Behaviour.hpp"

class EnemyBase;
class EnemyEdge;

class StageGizmos : public engine::Behaviour {
  GRENDIVAR_COMPONENT(StageGizmos)

 public:
  float gunnerSight = 8;  // units a gunner's line reaches
  float postHeight = 0.8f;

  // The colour that marks a spawn id (an enemy and its edge markers share it).
  static engine::Color idColor(int id);

  void LateUpdate() override;
  static void declare(engine::TypeBuilder<StageGizmos>& t);

 private:
  void drawEnemy(const EnemyBase& enemy) const;
  void drawEdge(const EnemyEdge& edge) const;
};
