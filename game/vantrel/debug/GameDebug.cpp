#include "game/vantrel/debug/GameDebug.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/World.hpp"

GRENDIVAR_DEFINE_COMPONENT(GameDebug, engine::Behaviour)

engine::Ref<GameDebug> GameDebug::instance;

namespace {
const engine::StaticReset resetStatics(&GameDebug::reset);
}  // namespace

void GameDebug::declare(engine::TypeBuilder<GameDebug>& t) {
  GRENDIVAR_FIELDS(t, isDebug, isDebugUIShow, FPS, dontInitUMP, dontInitAdmob, EEADebug, AdmobDebug,
                   playerHPLock, enemyOneShootKill, isUnlockAllLevel, enemyHPLock, playerOneShootKill,
                   doorOpen, isAlbumUnlock, isAssembleUnlock, isMirrorTestEnemy);
}

void GameDebug::Awake() {
  // Awake runs before any Start of the scene, so the switches can be read
  // from the first scene's start-up on.
  if (!instance) {
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
  } else if (instance != this) {
    engine::Destroy(&gameObject());
  }
}

void GameDebug::OnDestroy() {
  if (instance == this) instance.reset();
}
