#include "game/vantrel/debug/GameDebug.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/World.hpp"

GRENDIVAR_DEFINE_COMPONENT(GameDebug, engine::MonoBehaviour)
GRENDIVAR_REGISTER_COMPONENT(GameDebug)

engine::Ref<GameDebug> GameDebug::instance;

void GameDebug::declare(engine::TypeBuilder<GameDebug>& t) {
  t.field("isDebug", &GameDebug::isDebug)
      .field("isDebugUIShow", &GameDebug::isDebugUIShow)
      .field("FPS", &GameDebug::FPS)
      .field("dontInitUMP", &GameDebug::dontInitUMP)
      .field("dontInitAdmob", &GameDebug::dontInitAdmob)
      .field("EEADebug", &GameDebug::EEADebug)
      .field("AdmobDebug", &GameDebug::AdmobDebug)
      .field("playerHPLock", &GameDebug::playerHPLock)
      .field("enemyOneShootKill", &GameDebug::enemyOneShootKill)
      .field("isUnlockAllLevel", &GameDebug::isUnlockAllLevel)
      .field("enemyHPLock", &GameDebug::enemyHPLock)
      .field("playerOneShootKill", &GameDebug::playerOneShootKill)
      .field("doorOpen", &GameDebug::doorOpen)
      .field("isAlbumUnlock", &GameDebug::isAlbumUnlock)
      .field("isAssembleUnlock", &GameDebug::isAssembleUnlock)
      .field("isMirrorTestEnemy", &GameDebug::isMirrorTestEnemy);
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
