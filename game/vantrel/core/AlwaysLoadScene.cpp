/*
 * Loads the title scene once, or notes the request while a hold is open and carries it out at the
 * last release. The state is static, so it is shared by all instances until reset clears it.
 */
#include "game/vantrel/core/AlwaysLoadScene.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/World.hpp"

GRENDIVAR_DEFINE_COMPONENT(AlwaysLoadScene, engine::Behaviour)

bool AlwaysLoadScene::loaded_;
bool AlwaysLoadScene::asked_;
int AlwaysLoadScene::holds_;

namespace {
const engine::StaticReset resetAlwaysLoadScene(&AlwaysLoadScene::reset);
}  // namespace

void AlwaysLoadScene::LoadLogin() {
  if (loaded_) return;
  if (holds_ > 0) {
    asked_ = true;
    return;
  }
  loaded_ = true;
  engine::World::current().scenes().loadScene("Main");
}

void AlwaysLoadScene::hold() { ++holds_; }

void AlwaysLoadScene::release() {
  // A release without a matching hold is ignored, so the count never goes negative.
  if (holds_ == 0) return;
  if (--holds_ == 0 && asked_) LoadLogin();
}

void AlwaysLoadScene::Start() { LoadLogin(); }

void AlwaysLoadScene::reset() {
  loaded_ = false;
  asked_ = false;
  holds_ = 0;
}
