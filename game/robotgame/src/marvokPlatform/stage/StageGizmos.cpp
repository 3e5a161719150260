/*
 * Draws debug lines for the enemies and their edge markers, and does no work while gizmos are off.
 * LateUpdate walks the root objects of the world's scenes and passes what it finds to drawEnemy
 * and drawEdge. Both only read the objects, and nothing is kept from one frame to the next.
 */
#include "game/robotgame/src/marvokPlatform/stage/StageGizmos.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Gizmos.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBoss.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyEdge.hpp"

GRENDIVAR_DEFINE_COMPONENT(StageGizmos, engine::Behaviour)

using engine::Color;
using engine::Gizmos;
using engine::Vector3;

void StageGizmos::declare(engine::TypeBuilder<StageGizmos>& t) { GRENDIVAR_FIELDS(t, gunnerSight, postHeight); }

Color StageGizmos::idColor(int id) {
  static const Color palette[] = {{0.35f, 0.75f, 1.0f}, {1.0f, 0.55f, 0.9f}, {0.6f, 1.0f, 0.45f},
                                  {1.0f, 0.85f, 0.3f},  {0.7f, 0.6f, 1.0f}, {0.3f, 1.0f, 0.85f}};
  const int n = static_cast<int>(sizeof palette / sizeof palette[0]);
  // In C++ the remainder of a negative number is not positive, so n is added before the second
  // one: id -1 gives (-1 + 6) % 6 = 5, and id 7 gives 1. Ids that differ by a multiple of six
  // share a colour.
  return palette[((id % n) + n) % n];
}

void StageGizmos::LateUpdate() {
  if (!Gizmos::enabled()) return;
  for (const auto& scene : engine::World::current().scenes().scenes()) {
    for (const auto& root : scene->rootObjects()) {
      for (const EnemyBase* enemy : root->getComponentsInChildren<EnemyBase>()) drawEnemy(*enemy);
      for (const EnemyEdge* edge : root->getComponentsInChildren<EnemyEdge>()) drawEdge(*edge);
    }
  }
}

void StageGizmos::drawEnemy(const EnemyBase& enemy) const {
  const Vector3 at = enemy.transform().position();
  const Color heading{1, 1, 1, 0.9f};
  if (enemy.dir.x != 0) {
    // The sign mirrors the arrow: for an enemy at x 5 heading left, the tip is at 4.3 and both
    // barbs end at 4.5, behind it. An enemy with no sideways direction gets no arrow.
    const float s = enemy.dir.x > 0 ? 1.0f : -1.0f;
    const Vector3 tip{at.x + 0.7f * s, at.y, at.z};
    Gizmos::line(at, tip, heading);
    Gizmos::line(tip, {tip.x - 0.2f * s, tip.y + 0.15f, tip.z}, heading);
    Gizmos::line(tip, {tip.x - 0.2f * s, tip.y - 0.15f, tip.z}, heading);
  }
  engine::GameObject* muzzle = enemy.firePoint.get();
  if (!muzzle) return;
  // With a shootTimeSpace of 3, the sight turns red once shootTimeJS passes 2.
  const bool warning = enemy.shootTimeJS > enemy.shootTimeSpace - 1;
  const Color sight = warning ? Color(1, 0.2f, 0.15f) : Color(1, 0.6f, 0.2f, 0.8f);
  const Vector3 from = muzzle->transform().position();
  // The class decides the line: a boss aims at its target and draws none while it has no target,
  // Enemy4 looks level along its muzzle, and other enemies with a fire point get no line.
  if (dynamic_cast<const EnemyBoss*>(&enemy)) {
    if (engine::GameObject* target = enemy.target.get()) {
      Gizmos::line(from, target->transform().position(), sight);
      Gizmos::cross(target->transform().position(), 0.25f, sight);
    }
  } else if (dynamic_cast<const Enemy4*>(&enemy)) {
    // The bullet flies along the x part of the muzzle's right-hand direction.
    const float s = muzzle->transform().right().x >= 0 ? 1.0f : -1.0f;
    Gizmos::line(from, {from.x + gunnerSight * s, from.y, from.z}, sight);
  }
}

void StageGizmos::drawEdge(const EnemyEdge& edge) const {
  const Vector3 at = edge.transform().position();
  const Color c = idColor(edge.id);
  // The post is centred on the marker, so a postHeight of 0.8 reaches 0.4 up and 0.4 down.
  const float h = postHeight / 2;
  Gizmos::line({at.x, at.y - h, at.z}, {at.x, at.y + h, at.z}, c);
  // The tick points back into the walk the marker closes.
  float tick = 0;
  if (edge.edgeType == EnemyEdgeType::Left) tick = 0.25f;
  if (edge.edgeType == EnemyEdgeType::Right) tick = -0.25f;
  // Zero means the marker closes neither the left nor the right side; up and down markers get a
  // cross instead.
  if (tick != 0) Gizmos::line({at.x, at.y + h, at.z}, {at.x + tick, at.y + h, at.z}, c);
  if (edge.edgeType == EnemyEdgeType::Up || edge.edgeType == EnemyEdgeType::Down) Gizmos::cross(at, 0.15f, c);
}
