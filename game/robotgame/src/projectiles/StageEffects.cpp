/*
 * Takes an effect from the pool, puts it beside the source in the hierarchy, places it and only
 * then activates it, so it is never enabled at its previous spot.
 */
#include "game/robotgame/src/projectiles/StageEffects.hpp"

#include "engine/core/Transform.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"

namespace stage_effects {

engine::GameObject* placeAtPosition(std::string_view effect, const engine::GameObject& source) {
  engine::GameObject* fx = GameObjectPool::getGameObjet(effect);
  fx->transform().setParent(source.transform().parent(), true);
  fx->transform().setPosition(source.transform().position());
  fx->setActive(true);
  return fx;
}

engine::GameObject* placeAtLocalPosition(std::string_view effect, const engine::GameObject& target,
                                         engine::Vector3 scale) {
  engine::GameObject* fx = GameObjectPool::getGameObjet(effect);
  fx->transform().setParent(target.transform().parent(), true);
  // Both objects now share a parent, so the same local position means the same place.
  fx->transform().setLocalPosition(target.transform().localPosition());
  fx->transform().setLocalScale(scale);
  fx->setActive(true);
  return fx;
}

}  // namespace stage_effects
