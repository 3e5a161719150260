/*
 * Computes the height afresh from the start position and the cosine of a running angle, so
 * rounding errors do not pile up in the position.
 */
#include "game/vantrel/behaviours/MoveUPDown.hpp"

#include <cmath>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Time.hpp"
#include "game/vantrel/core/data/GameData.hpp"

GRENDIVAR_DEFINE_COMPONENT(MoveUPDown, engine::Behaviour)

void MoveUPDown::declare(engine::TypeBuilder<MoveUPDown>& t) {
  GRENDIVAR_FIELDS(t, _posOld, speed, fw, angle);
}

void MoveUPDown::Start() {
  speed = 5;
  fw = 0.15f;
  _posOld = transform().localPosition();
}

void MoveUPDown::Update() {
  if (GameData::pause) return;
  constexpr float twoPi = 6.2831855f;
  angle += speed * engine::Time::deltaTime();
  // Keeps the angle small, where a float is still precise; the cosine is the same a full turn
  // back.
  if (angle > twoPi) angle -= twoPi;
  transform().setLocalPosition(_posOld + engine::Vector3{0, std::cos(angle) * fw, 0});
}
