/*
 * Decides at Start whether the lesson is due and, if so, listens for the first claw drag while
 * Update loops the animation on clock_. Each frame picks a claw and its open outline, then places
 * the hand and the ghost between them. hide() only blanks the pictures for now, while stop() also
 * clears showing_, which nothing sets again after Start. A drag, a finished board or a missing
 * board or hand all lead to stop().
 */
#include "game/robotgame/src/robotGameUI/board/uiBoardHint.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Time.hpp"
#include "engine/schedule/Tween.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/vantrel/core/data/GameData.hpp"

GRENDIVAR_DEFINE_COMPONENT(uiBoardHint, engine::Behaviour)

using engine::GameObject;
using engine::Vector3;

namespace {
// Eases in and out: input is held to 0 to 1 and the slope is zero at both ends, so 0.25 gives
// about 0.16 and 0.5 gives 0.5.
float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
}  // namespace

void uiBoardHint::declare(engine::TypeBuilder<uiBoardHint>& t) { GRENDIVAR_FIELDS(t, board, hand, ghost, strokeTime); }

bool uiBoardHint::isDue() {
  // A missing record counts as no progress, and an empty score list as a score of 0.
  const GameDataRobotGame* record = GameData::data.get();
  if (!record) return true;
  const int score = record->listScoreLevel.empty() ? 0 : record->listScoreLevel[0];
  return record->levelUnlock == 0 && score == 0;
}

void uiBoardHint::Start() {
  showing_ = isDue();
  // Runs even when no lesson is due, so pictures left active in the scene disappear.
  hide();
  if (!showing_) return;
  GameEventRobotGame::OnZhuaziStartDrag.add(this, &uiBoardHint::OnZhuaziStartDrag);
  subscribed_ = true;
}

void uiBoardHint::OnDestroy() {
  // Without this the event would keep a handler on a destroyed object.
  if (subscribed_) GameEventRobotGame::OnZhuaziStartDrag.remove(this, &uiBoardHint::OnZhuaziStartDrag);
  subscribed_ = false;
}

// The player has understood: a claw is in their hand.
void uiBoardHint::OnZhuaziStartDrag(engine::Object*, engine::EventArgs&) { stop(); }

void uiBoardHint::stop() {
  showing_ = false;
  hide();
}

void uiBoardHint::hide() {
  if (GameObject* h = hand.get()) h->setActive(false);
  if (engine::Image* g = ghost.get()) g->gameObject().setActive(false);
}

Zhuazi* uiBoardHint::teachingClaw() const {
  AssembleRobot* b = board.get();
  if (!b) return nullptr;
  for (const auto& ref : b->listZhuazi) {
    Zhuazi* z = ref.get();
    AssembleRobotPart* part = z ? z->assembleRobotPart.get() : nullptr;
    // A claw being tweened is passed over because its position is still changing. The first match
    // in list order wins, and the search is repeated every frame, so the hand can change claws
    // mid-stroke.
    if (part && !engine::Tweens::isTweening(&z->transform()) && b->openOutline(part->itemData.libname)) return z;
  }
  return nullptr;
}

void uiBoardHint::Update() {
  if (!showing_) return;
  AssembleRobot* b = board.get();
  GameObject* h = hand.get();
  if (!b || !h || b->isComplete()) {
    stop();
    return;
  }
  Zhuazi* claw = teachingClaw();
  AssembleRobotPart* part = claw ? claw->assembleRobotPart.get() : nullptr;
  GameObject* outline = part ? b->openOutline(part->itemData.libname) : nullptr;
  if (!outline) {
    hide();  // every claw is on its way: wait for one to come home
    // The next showing then begins on the claw instead of midway.
    clock_ = 0;
    return;
  }
  clock_ += engine::Time::deltaTime();
  // Phase of the current stroke, from 0 up to 1; strokeTime must be above zero. With 1.8 seconds,
  // a clock of 2.7 gives 0.9 / 1.8 = 0.5.
  const float t = std::fmod(clock_, strokeTime) / strokeTime;
  // Appear on the claw, carry the part over, rest on the outline, fade.
  const float travel = smooth((t - 0.15f) / 0.55f);
  // At 1.8 seconds a stroke, the hand fades in until 0.18 s, travels from 0.27 s to 1.26 s and
  // fades out from 1.53 s.
  const float alpha = t < 0.1f ? t / 0.1f : t > 0.85f ? std::max(0.0f, (1 - t) / 0.15f) : 1.0f;
  const Vector3 from = claw->transform().position();
  const Vector3 to = outline->transform().position();
  const Vector3 at = from + (to - from) * travel;
  h->setActive(true);
  h->transform().setPosition({at.x, at.y, 0});
  if (auto* img = h->getComponent<engine::Image>()) img->color.a = alpha;
  if (engine::Image* g = ghost.get()) {
    g->gameObject().setActive(true);
    // Picture and size are copied every frame, because the chosen claw may have changed.
    g->sprite = part->imageAssembleRobotPart ? part->imageAssembleRobotPart->sprite : nullptr;
    if (part->imageAssembleRobotPart)
      if (engine::RectTransform* src = part->imageAssembleRobotPart->rectTransform())
        if (engine::RectTransform* dst = g->rectTransform()) dst->setSizeDelta(src->sizeDelta());
    // The part's picture hangs at its own offset below the part's point.
    const Vector3 offset = part->imageAssembleRobotPart ? part->imageAssembleRobotPart->transform().position() - from
                                                        : Vector3{};
    g->transform().setPosition({at.x + offset.x, at.y + offset.y, 0});
    // The ghost stays invisible until the hand sets off, and is at most 55 % opaque.
    g->color.a = 0.55f * alpha * (travel > 0 ? 1.0f : 0.0f);
  }
}
