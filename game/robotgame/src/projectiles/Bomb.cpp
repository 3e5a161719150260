/*
 * Bursts the bomb on its first collision: smoke, a circle query for bricks, then bricks and bomb
 * go back to the pool.
 */
#include "game/robotgame/src/projectiles/Bomb.hpp"

#include <vector>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/robotgame/src/projectiles/StageEffects.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"

GRENDIVAR_DEFINE_COMPONENT(Bomb, engine::Behaviour)

void Bomb::declare(engine::TypeBuilder<Bomb>& t) { GRENDIVAR_FIELDS(t, radius, rb); }

void Bomb::Awake() { rb = getComponent<engine::Rigidbody2D>(); }

void Bomb::OnCollisionEnter2D(engine::Collision2D&) {
  stage_effects::placeAtPosition("SmokeExplode", gameObject());
  engine::Physics2D::overlapCircleAll(transform().position(), radius, engine::Physics2D::AllLayers, hits_);
  std::vector<engine::Ref<engine::Collider2D>>& found = found_;
  // The query gives plain pointers; a Ref can still be tested if a collider goes away while the
  // loop returns other bricks.
  found.assign(hits_.begin(), hits_.end());
  for (size_t i = found.size(); i-- > 0;) {
    engine::Collider2D* c = found[i].get();
    if (!c) continue;
    engine::GameObject& brick = c->gameObject();
    // The active test passes over a brick already returned, as when two of its colliders lie in
    // the circle.
    if (brick.name() != "Brick" || !brick.activeInHierarchy()) continue;
    stage_effects::placeAtPosition("BrickBreakParticle", brick);
    GameObjectPool::returnGameObject(&brick);
  }
  GameObjectPool::returnGameObject(&gameObject());
}
