// An invisible edge marker laid out by a spawn point: its own enemy (the one
// with the same id) turns back when it walks into the marker's side.
#pragma once

#include <cstdint>

#include "engine/core/FieldCodec.hpp"
#include "engine/schedule/Behaviour.hpp"

enum class EnemyEdgeType : int32_t { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };
GRENDIVAR_ENUM_NAMES(EnemyEdgeType, "None", "Left", "Right", "Up", "Down")

class EnemyEdge : public engine::Behaviour {
  GRENDIVAR_COMPONENT(EnemyEdge)

 public:
  EnemyEdgeType edgeType = EnemyEdgeType::None;
  int id = 0;  // the spawn id of the enemy it belongs to

  static void declare(engine::TypeBuilder<EnemyEdge>& t);
};

// A gold pickup. It has no behaviour: the robot recognises it by its tag
// "Gold" and the level controller counts these components.
class Gold : public engine::Behaviour {
  GRENDIVAR_COMPONENT(Gold)

 public:
  static void declare(engine::TypeBuilder<Gold>& t);
};
