/*
 * Slides the object along x with a tween that Init starts from the current position and that
 * OnDisable kills through the transform it runs on.
 */
#include "game/vantrel/behaviours2D/attack/ArmWaveAttack.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/schedule/Tween.hpp"

GRENDIVAR_DEFINE_COMPONENT(ArmWaveAttack, engine::Behaviour)

void ArmWaveAttack::declare(engine::TypeBuilder<ArmWaveAttack>&) {}

void ArmWaveAttack::Init(int facingDir) {
  engine::Transform& t = transform();
  engine::Tweens::moveX(t, t.position().x + static_cast<float>(facingDir) * 1.2f, 0.4f);
}

void ArmWaveAttack::OnDisable() { engine::Tweens::kill(&transform()); }
