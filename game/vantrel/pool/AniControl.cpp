/*
 * Registers two parameterless handlers by name; one passes the component's own object to
 * GameObjectPool, which destroys it when no pool lives, the other deactivates it in place.
 */
#include "game/vantrel/pool/AniControl.hpp"

#include "engine/core/FieldCodec.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"

GRENDIVAR_DEFINE_COMPONENT(AniControl, engine::Behaviour)

void AniControl::declare(engine::TypeBuilder<AniControl>& t) {
  t.method("EndReturnGameObject", &AniControl::EndReturnGameObject)
   .method("EndUnActive", &AniControl::EndUnActive);
}

void AniControl::EndReturnGameObject() { GameObjectPool::returnGameObject(&gameObject()); }

void AniControl::EndUnActive() { gameObject().setActive(false); }
