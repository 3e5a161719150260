/*
 * Turns a level's marker objects into a live enemy with its own turning points. Start hides the
 * markers and Init takes the enemy and up to four edges from GameObjectPool, all carrying one
 * number from the static counter EnemyBase::ID. The markers are hidden rather than destroyed
 * because Init reads the edge positions from them.
 */
#include "game/robotgame/src/marvokPlatform/EnemyBronPoint.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyEdge.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"

GRENDIVAR_DEFINE_COMPONENT(EnemyBronPoint, engine::Behaviour)

using engine::GameObject;

void EnemyBronPoint::declare(engine::TypeBuilder<EnemyBronPoint>& t) {
  GRENDIVAR_FIELDS(t, EdgeLeft, EdgeRight, EdgeUp, EdgeDown, BronPointGameObject, enemyID, dirStart, target);
  t.method("Init", &EnemyBronPoint::Init);
}

// The return after the switch catches a stored value that has no case.
const char* EnemyBronPoint::templateName(EnemyID id) {
  switch (id) {
    case EnemyID::id1: return "Enemy1";
    case EnemyID::id2: return "Enemy2";
    case EnemyID::id10: return "Enemy10";
    case EnemyID::idBoss: return "EnemyBoss";
  }
  return "Enemy1";
}

void EnemyBronPoint::Start() {
  for (const auto* marker : {&EdgeLeft, &EdgeRight, &EdgeUp, &EdgeDown, &BronPointGameObject})
    if (GameObject* go = marker->get()) go->setActive(false);
}

void EnemyBronPoint::Init() {
  // Take the number, then move the counter on: with ID at 3, this enemy and its edges get 3 and
  // the next spawn point gets 4.
  const int n = EnemyBase::ID;
  EnemyBase::ID += 1;

  GameObject* enemy = GameObjectPool::getGameObjet(templateName(enemyID));
  enemy->transform().setParent(transform().parent(), true);
  enemy->transform().setPosition(transform().position());
  if (EnemyBase* e = enemy->getComponent<EnemyBase>()) {
    // Id, direction and target are written first, so they are in place when the enemy's own Init
    // runs.
    e->id = n;
    e->dir = dirStart;
    e->target = target;
    e->Init();
  } else {
    engine::Log::warning("EnemyBronPoint: " + enemy->name() + " is not an enemy");
  }

  struct Marker {
    const engine::Ref<GameObject>* at;
    EnemyEdgeType type;
  };
  const Marker markers[] = {{&EdgeLeft, EnemyEdgeType::Left},
                            {&EdgeRight, EnemyEdgeType::Right},
                            {&EdgeUp, EnemyEdgeType::Up},
                            {&EdgeDown, EnemyEdgeType::Down}};
  for (const Marker& m : markers) {
    // An edge the level left out is simply not laid.
    GameObject* at = m.at->get();
    if (!at) continue;
    GameObject* edge = GameObjectPool::getGameObjet("EnemyEdge");
    edge->transform().setParent(transform().parent(), true);
    edge->transform().setPosition(at->transform().position());
    edge->setName("EnemyEdge");
    if (EnemyEdge* e = edge->getComponent<EnemyEdge>()) {
      e->edgeType = m.type;
      e->id = n;
    }
    // Activated last, once place, side and id are set, so the edge does not go live half filled
    // in.
    edge->setActive(true);
  }
}
