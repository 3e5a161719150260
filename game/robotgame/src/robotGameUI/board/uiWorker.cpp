/*
 * Runs walking and resting on one timer: below timeForRest the figure moves, beyond it he stands
 * for kRestTime, then the timer restarts with a newly drawn walking time. The sign of `speed`
 * holds the direction, so each change of sign is followed by turn().
 */
#include "game/robotgame/src/robotGameUI/board/uiWorker.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"

GRENDIVAR_DEFINE_COMPONENT(uiWorker, engine::Behaviour)

void uiWorker::declare(engine::TypeBuilder<uiWorker>& t) {
  GRENDIVAR_FIELDS(t, speed, worker, imgStand, imgWalk, transStart, transEnd, timeForRest, _jsTimeRest);
}

void uiWorker::show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* go = o.get()) go->setActive(on);
}

void uiWorker::drawRestTime() { timeForRest = 1.5f + static_cast<float>(engine::Random::Range(0, 3)); }

void uiWorker::Start() {
  show(imgStand, false);
  show(imgWalk, true);
  speed = 80 + static_cast<float>(engine::Random::Range(0, 40));
  // Five of the ten equally likely draws, 0 to 4, send him left first.
  if (engine::Random::Range(0, 10) <= 4) speed = -speed;
  drawRestTime();
  turn();
}

void uiWorker::turn() {
  if (engine::GameObject* go = worker.get())
    go->transform().setLocalEulerAngles(speed > 0 ? engine::Vector3{0, 0, 0} : engine::Vector3{0, 180, 0});
}

void uiWorker::Update() {
  _jsTimeRest += engine::Time::deltaTime();
  if (_jsTimeRest > timeForRest) {
    // The pictures are swapped once per rest, not every frame.
    if (imgStand && !imgStand->activeSelf()) {
      show(imgStand, true);
      show(imgWalk, false);
    }
    if (_jsTimeRest > timeForRest + kRestTime) {
      show(imgStand, false);
      show(imgWalk, true);
      _jsTimeRest = 0;
      drawRestTime();
    }
    return;
  }
  engine::GameObject* go = worker.get();
  engine::RectTransform* rt = go ? go->rectTransform() : nullptr;
  if (!rt || !transStart || !transEnd) return;
  engine::Vector3 p = rt->anchoredPosition3D();
  float x = p.x + speed * engine::Time::deltaTime();
  // A step that would reach an end is dropped and only the direction flips, so he stays inside his
  // stretch. With the end at 300, x 299 and a step of 2, he stays at 299 and next moves to 297.
  if (x >= transEnd->anchoredPosition().x || x <= transStart->anchoredPosition().x) {
    speed = -speed;
    turn();
    return;
  }
  rt->setAnchoredPosition3D({x, p.y, p.z});
}
