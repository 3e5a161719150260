/*
 * Turns the robot's first contact with the gate into one banner on the in-game canvas. The trigger
 * handler drops contacts by tag and by the `passed` flag, then hands over to ShowBanner, which
 * sets that flag.
 */
#include "game/robotgame/src/marvokPlatform/stage/BossGate.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/vantrel/objects/CanvasInGame.hpp"
#include "game/vantrel/ui/inGame/UIBossInfo.hpp"

GRENDIVAR_DEFINE_COMPONENT(BossGate, engine::Behaviour)

void BossGate::declare(engine::TypeBuilder<BossGate>& t) {
  GRENDIVAR_FIELDS(t, bossId, banner, passed);
}

void BossGate::OnTriggerEnter2D(engine::Collider2D& other) {
  if (passed || other.gameObject().tag() != "Player") return;
  ShowBanner();
}

bool BossGate::ShowBanner() {
  // Set before anything can fail, so a missing canvas or template is logged once and not again at
  // each later contact.
  passed = true;
  CanvasInGame* canvas = CanvasInGame::instance.get();
  const engine::Template* prefab = engine::Template::load(banner);
  if (!canvas || !prefab) {
    engine::Log::error("BossGate: no " + std::string(!prefab ? "banner template " + banner : "in-game canvas") +
                       "; the boss comes without its banner");
    return false;
  }
  engine::GameObject* shown = prefab->instantiate(&canvas->transform());
  UIBossInfo* info = shown->getComponent<UIBossInfo>();
  if (!info) {
    engine::Log::error("BossGate: the banner template " + banner + " has no UIBossInfo");
    // The copy already hangs under the canvas, so without this it would stay there with no boss
    // set up.
    engine::Destroy(shown);
    return false;
  }
  info->SetUp(bossId);
  return true;
}
