/*
 * Slides two halves together and apart with tweens and announces the end of each move through
 * GameEvent. show puts the halves at their start positions before closing them, while hide opens
 * them from wherever they stand. The completion callback hangs on the upper half's tween alone, so
 * two slides raise one event. If a half is missing, both methods raise their event at once, so
 * whoever waits for it is not left waiting.
 */
#include "game/vantrel/core/ChangeScreen.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/schedule/Tween.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"

GRENDIVAR_DEFINE_COMPONENT(ChangeScreen, engine::Behaviour)

void ChangeScreen::declare(engine::TypeBuilder<ChangeScreen>& t) {
  GRENDIVAR_FIELDS(t, imgUP, imgDown, TextLoading, loadinfo);
  t.method("show", &ChangeScreen::show)
   .method("hide", &ChangeScreen::hide);
}

namespace {
engine::RectTransform* rectOf(const engine::Ref<engine::GameObject>& go, const char* field) {
  engine::RectTransform* rt = go ? go->rectTransform() : nullptr;
  if (!rt) engine::Log::error(std::string("ChangeScreen: ") + field + " is not a UI element");
  return rt;
}
}  // namespace

void ChangeScreen::Update() {
  if (!TextLoading) return;
  if (auto* text = TextLoading->getComponent<engine::Text>()) text->setText(loadinfo);
}

void ChangeScreen::show() {
  // Counted before the early return, so hide's callback notices a show even when the halves are
  // missing.
  ++shows_;
  engine::RectTransform* down = rectOf(imgDown, "imgDown");
  engine::RectTransform* up = rectOf(imgUP, "imgUP");
  if (TextLoading) TextLoading->setActive(false);
  if (!down || !up) {
    // Without its halves the curtain cannot close; report it closed so that
    // the scene change still happens.
    GameEvent::OnScreenChangeCloseComplete.raise(this);
    return;
  }
  // A slide left over from an earlier hide would go on moving the halves away from the positions
  // set below.
  engine::Tweens::kill(static_cast<engine::Transform*>(down));
  engine::Tweens::kill(static_cast<engine::Transform*>(up));
  down->setAnchoredPosition3D({downStartX, downStartY, 0});
  up->setAnchoredPosition3D({upStartX, upStartY, 0});
  imgDown->setActive(true);
  imgUP->setActive(true);
  engine::Tweens::anchorPosY(*down, 0, closeSeconds);
  engine::Tweens::anchorPosY(*up, 0, closeSeconds).onComplete([this] {
    if (TextLoading) {
      TextLoading->setActive(true);
      engine::Transform& t = TextLoading->transform();
      // The drop ends at the y read here, so the text must be at rest by now: read at 100, it
      // starts from 115 and falls back to 100. hide keeps this true by finishing a running drop.
      const engine::Vector3 rest = t.position();
      t.setPosition({rest.x, rest.y + textDrop, rest.z});
      engine::Tweens::moveY(t, rest.y, textDropSeconds).setEase(engine::Ease::OutElastic);
    }
    GameEvent::OnScreenChangeCloseComplete.raise(this);
  });
}

void ChangeScreen::hide() {
  engine::RectTransform* down = rectOf(imgDown, "imgDown");
  engine::RectTransform* up = rectOf(imgUP, "imgUP");
  if (TextLoading) {
    // A drop still bouncing lands at once, so the next show starts from the resting place.
    engine::Tweens::kill(&TextLoading->transform(), true);
    TextLoading->setActive(false);
  }
  auto opened = [this] {
    // Taken before the event is raised, because a handler may call show and move the counter.
    const int shows = shows_;
    GameEvent::OnScreenChangeOpenComplete.raise(this);
    // A handler that started the next change has closed the curtain again:
    // putting it away now would leave that change without its curtain.
    if (shows_ != shows) return;
    if (imgDown) imgDown->setActive(false);
    if (imgUP) imgUP->setActive(false);
    gameObject().setActive(false);
  };
  if (!down || !up) {
    opened();
    return;
  }
  engine::Tweens::kill(static_cast<engine::Transform*>(down));
  engine::Tweens::kill(static_cast<engine::Transform*>(up));
  engine::Tweens::anchorPosY(*down, downOpenY, openSeconds);
  engine::Tweens::anchorPosY(*up, upOpenY, openSeconds).onComplete(opened);
}
