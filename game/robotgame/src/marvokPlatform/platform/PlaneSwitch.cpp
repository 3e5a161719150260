/*
 * Makes platforms take turns being solid, using one static phase number shared by them all.
 * Switch, which the robot calls on each jump, changes only that number; each platform compares it
 * with its own switchIDLocal in Update and changes itself when the two no longer agree with its
 * collider.
 */
#include "game/robotgame/src/marvokPlatform/platform/PlaneSwitch.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/StaticReset.hpp"

GRENDIVAR_DEFINE_COMPONENT(PlaneSwitch, engine::Behaviour)

int PlaneSwitch::switchID;  // starts at 1: reset()

namespace {
const engine::StaticReset resetPlaneSwitch(&PlaneSwitch::reset);
}  // namespace

void PlaneSwitch::declare(engine::TypeBuilder<PlaneSwitch>& t) {
  GRENDIVAR_FIELDS(t, switchIDLocal, boxCollider2d, spRenderer, xuxian);
  t.staticMethod("Switch", &PlaneSwitch::Switch);
}

void PlaneSwitch::Switch() {
  // Wraps within 1 and 2: from 1 to 2, then 3 is turned back to 1.
  switchID += 1;
  if (switchID > 2) switchID = 1;
}

void PlaneSwitch::Start() {
  boxCollider2d = getComponent<engine::BoxCollider2D>();
  spRenderer = getComponent<engine::SpriteRenderer>();
  if (engine::SpriteRenderer* sr = spRenderer.get()) sr->setEnabled(true);
}

void PlaneSwitch::Update() {
  engine::BoxCollider2D* box = boxCollider2d.get();
  if (!box) return;
  // Only a change of phase touches the look, so a platform keeps whatever
  // the scene made of it until its first transition.
  if (switchIDLocal == switchID && box->isTrigger()) {
    box->setIsTrigger(false);
    if (engine::SpriteRenderer* sr = spRenderer.get()) sr->setEnabled(true);
    if (engine::GameObject* outline = xuxian.get()) outline->setActive(false);
  } else if (switchIDLocal != switchID && !box->isTrigger()) {
    // As a trigger the collider no longer blocks, and its trigger flag also records the phase last
    // applied, so this branch runs once per change.
    box->setIsTrigger(true);
    if (engine::SpriteRenderer* sr = spRenderer.get()) sr->setEnabled(false);
    if (engine::GameObject* outline = xuxian.get()) outline->setActive(true);
  }
}
