/*
 * Registers two components with the engine; EnemyEdge exposes its two fields to content, while
 * Gold has none to expose.
 */
#include "game/robotgame/src/MarvokPlatform/EnemyEdge.hpp"

GRENDIVAR_DEFINE_COMPONENT(EnemyEdge, engine::Behaviour)
GRENDIVAR_REGISTER_COMPONENT(EnemyEdge)
GRENDIVAR_DEFINE_COMPONENT(Gold, engine::Behaviour)
GRENDIVAR_REGISTER_COMPONENT(Gold)

void EnemyEdge::declare(engine::TypeBuilder<EnemyEdge>& t) {
  GRENDIVAR_FIELDS(t, edgeType, id);
}

void Gold::declare(engine::TypeBuilder<Gold>&) {}
