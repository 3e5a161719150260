#include "game/robotgame/src/assemble/Zhuazi.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/schedule/Tween.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/robotgame/src/assemble/AssembleRobot.hpp"
#include "game/robotgame/src/assemble/RobotPartsRectTransform.hpp"

GRENDIVAR_DEFINE_COMPONENT(Zhuazi, engine::Behaviour)

std::string Zhuazi::currentPartName;

namespace {
const engine::StaticReset resetZhuazi(&Zhuazi::reset);
}  // namespace

void Zhuazi::declare(engine::TypeBuilder<Zhuazi>& t) {
  GRENDIVAR_FIELDS(t, alignX, assembleRobotPart, imageClaw, spriteOpen, spriteClosed);
  t.method("GoGetNewPart", &Zhuazi::GoGetNewPart)
   .method("GoBack", &Zhuazi::GoBack);
}

void Zhuazi::Start() {
  // Notches and rounded corners: a claw at a screen edge moves in by that
  // edge's inset (in pixels, which are world units on the claws' canvas).
  engine::Rect safe = engine::Screen::safeArea();
  engine::Vector3 p = transform().position();
  if (alignX == AlignX::Left) {
    p.x += safe.x;
    transform().setPosition(p);
  } else if (alignX == AlignX::Right) {
    p.x -= static_cast<float>(engine::Screen::width()) - (safe.x + safe.width);
    transform().setPosition(p);
  }
  if (engine::RectTransform* rt = gameObject().rectTransform()) _posOrgRectTransform = rt->anchoredPosition3D();
}

void Zhuazi::LateUpdate() {
  engine::Image* img = imageClaw.get();
  if (!img) return;
  const engine::Sprite* want = carriesPart() ? spriteClosed : spriteOpen;
  if (want && img->sprite != want) img->sprite = want;
}

void Zhuazi::OnPointerDown(engine::PointerEventData&) {
  // Drawn above the other claws while the player handles it.
  transform().setAsLastSibling();
}

void Zhuazi::OnBeginDrag(engine::PointerEventData&) {
  AssembleRobotPart* part = assembleRobotPart.get();
  currentPartName = part ? part->itemData.libname : std::string();
  GameEventRobotGame::OnZhuaziStartDrag.raise(this);
}

void Zhuazi::OnDrag(engine::PointerEventData& e) {
  // The pivot jumps under the pointer: no grab offset.
  transform().setPosition({e.position.x, e.position.y, 0});
}

void Zhuazi::OnEndDrag(engine::PointerEventData&) { GameEventRobotGame::OnZhuaziStopDrag.raise(this); }

void Zhuazi::OnFocusSubmit() {
  // The board that registered its part area (on the board or inside it).
  RobotPartsRectTransform* area = RobotPartsRectTransform::instance.get();
  for (engine::GameObject* o = area ? &area->gameObject() : nullptr; o; o = o->parent())
    if (auto* board = o->getComponent<AssembleRobot>()) {
      board->placeByKey(*this);
      return;
    }
}

engine::Vector3 Zhuazi::fetchTarget() const {
  engine::Vector3 home = _posOrgRectTransform;
  home.x += home.x < 0 ? kFetchDistance : -kFetchDistance;
  return home;
}

void Zhuazi::GoGetNewPart() {
  engine::RectTransform* rt = gameObject().rectTransform();
  if (!rt) return;
  // A new drag does not stop this move: the claw always arrives, asks for
  // its part and comes home, so no part of the queue is ever lost.
  engine::Tweens::anchorPos3D(*rt, fetchTarget(), kFetchTime).setSnapping(false).onComplete([this] {
    GameEventRobotGame::OnZhuaziGetNewPart.raise(this);
    Invoke("GoBack", kWaitAtFetch);
  });
}

void Zhuazi::GoBack() {
  engine::RectTransform* rt = gameObject().rectTransform();
  if (!rt) return;
  engine::Tweens::anchorPos3D(*rt, _posOrgRectTransform, kBackTime).setSnapping(false).setEase(engine::Ease::OutBack);
}
