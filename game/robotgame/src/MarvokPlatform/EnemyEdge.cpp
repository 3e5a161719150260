#include "game/robotgame/src/MarvokPlatform/EnemyEdge.hpp"

GRENDIVAR_DEFINE_COMPONENT(EnemyEdge, engine::MonoBehaviour)
GRENDIVAR_REGISTER_COMPONENT(EnemyEdge)
GRENDIVAR_DEFINE_COMPONENT(Gold, engine::MonoBehaviour)
GRENDIVAR_REGISTER_COMPONENT(Gold)

void EnemyEdge::declare(engine::TypeBuilder<EnemyEdge>& t) {
  t.field("edgeType", &EnemyEdge::edgeType).field("id", &EnemyEdge::id);
}

void Gold::declare(engine::TypeBuilder<Gold>&) {}
