// A spawn point: when the level starts it creates its enemy (by `enemyID`)
// at its own place and lays an edge marker at each of its four marker
// points, sharing a fresh spawn id with the enemy so that only that enemy
// turns at them. The markers themselves are hidden when the level starts.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBase.hpp"

class EnemyBronPoint : public engine::Behaviour {
  GRENDIVAR_COMPONENT(EnemyBronPoint)

 public:
  engine::Ref<engine::GameObject> EdgeLeft, EdgeRight, EdgeUp, EdgeDown;
  engine::Ref<engine::GameObject> BronPointGameObject;  // the marker shown in the editor
  EnemyID enemyID = EnemyID::id1;
  engine::Vector2 dirStart{};               // the spawned enemy's walking direction
  engine::Ref<engine::GameObject> target;   // the robot, set by the level controller

  // The template of an enemy kind ("Enemy1" for anything unknown).
  static const char* templateName(EnemyID id);

  void Start() override;
  // Spawns the enemy and its edge markers; called once by the level controller.
  void Init();

  static void declare(engine::TypeBuilder<EnemyBronPoint>& t);
};
