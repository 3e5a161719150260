/*
 * Moves the listed pieces left by one common step in each unpaused frame, then wraps them in the
 * way loopType selects. StartEndPoint is handled piece by piece inside the movement loop; the
 * other two run after it, when the pieces have already moved. TailAfter relies on the order of
 * listBackGround and changes it, while Distance pairs the list by index with the positions saved
 * in Start.
 */
#include "game/vantrel/behaviours2D/BackGroundRollLoop.hpp"

#include "engine/core/Asset.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Time.hpp"
#include "game/vantrel/core/data/GameData.hpp"

using engine::GameObject;
using engine::Vector3;

GRENDIVAR_DEFINE_COMPONENT(BackGroundRollLoop, engine::Behaviour)

void BackGroundRollLoop::declare(engine::TypeBuilder<BackGroundRollLoop>& t) {
  GRENDIVAR_FIELDS(t, loopType, StartPoint, EndPoint, listBackGround, listOldPosBackGround, speedMove,
                   distanceMove, distanceMovejs);
}

float BackGroundRollLoop::pieceWidthPixels(const GameObject& piece) {
  const auto* sr = piece.getComponent<engine::SpriteRenderer>();
  if (!sr || !sr->sprite) return 0;
  const engine::Texture2D* tex = sr->sprite->texture();
  return tex ? static_cast<float>(tex->width()) : sr->sprite->rect().width;
}

void BackGroundRollLoop::Start() {
  if (loopType != BackGroundRollLoopType::Distance) return;
  listOldPosBackGround.clear();
  // A missing piece still gets an entry, so both lists keep the same indices.
  for (const auto& piece : listBackGround)
    listOldPosBackGround.push_back(piece ? piece->transform().localPosition() : Vector3{});
}

void BackGroundRollLoop::Update() {
  if (GameData::pause) return;
  const float dt = engine::Time::deltaTime();
  const float step = speedMove * dt;

  for (const auto& ref : listBackGround) {
    GameObject* piece = ref.get();
    if (!piece) continue;
    Vector3 p = piece->transform().localPosition();
    p.x -= step;
    // The piece lands on StartPoint's x itself, so whatever it overshot EndPoint by is dropped.
    if (loopType == BackGroundRollLoopType::StartEndPoint && EndPoint && StartPoint &&
        p.x < EndPoint->localPosition().x)
      p.x = StartPoint->localPosition().x;
    piece->transform().setLocalPosition(p);
  }

  if (loopType == BackGroundRollLoopType::TailAfter) tailAfter();

  if (loopType == BackGroundRollLoopType::Distance) {
    distanceMovejs += step;
    if (distanceMove < distanceMovejs) {
      // The excess is dropped here too, in step with the pieces, which return to their exact start
      // positions.
      distanceMovejs = 0;
      for (size_t i = 0; i < listBackGround.size() && i < listOldPosBackGround.size(); ++i)
        if (GameObject* piece = listBackGround[i].get()) piece->transform().setLocalPosition(listOldPosBackGround[i]);
    }
  }
}

void BackGroundRollLoop::tailAfter() {
  // A single piece wraps behind itself, one width further on.
  if (listBackGround.empty() || !EndPoint) return;
  GameObject* first = listBackGround.front().get();
  GameObject* last = listBackGround.back().get();
  if (!first || !last) return;
  if (first->transform().localPosition().x >= EndPoint->localPosition().x) return;
  Vector3 tail = last->transform().localPosition();
  // Half of each width separates the two positions. With the last piece at x 5 and both 1000
  // pixels wide, the first goes to 5 + 5 + 5 - 0.01 = 14.99.
  tail.x = tail.x + pieceWidthPixels(*last) * 0.5f / 100.0f + pieceWidthPixels(*first) * 0.5f / 100.0f - 0.01f;
  first->transform().setLocalPosition(tail);
  engine::Ref<GameObject> moved = listBackGround.front();
  listBackGround.erase(listBackGround.begin());
  listBackGround.push_back(moved);
}
