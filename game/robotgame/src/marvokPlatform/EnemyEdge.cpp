/*
 * Registers both components; EnemyEdge declares its side and id, while Gold has no fields.
 */
#include "game/robotgame/src/marvokPlatform/EnemyEdge.hpp"

GRENDIVAR_DEFINE_COMPONENT(EnemyEdge, engine::Behaviour)
GRENDIVAR_DEFINE_COMPONENT(Gold, engine::Behaviour)

void EnemyEdge::declare(engine::TypeBuilder<EnemyEdge>& t) {
  GRENDIVAR_FIELDS(t, edgeType, id);
}

void Gold::declare(engine::TypeBuilder<Gold>&) {}
