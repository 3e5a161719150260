#include "game/vantrel/objects/CanvasInGame.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/StaticReset.hpp"

GRENDIVAR_DEFINE_COMPONENT(CanvasInGame, engine::Behaviour)
GRENDIVAR_REGISTER_COMPONENT(CanvasInGame)

engine::Ref<CanvasInGame> CanvasInGame::instance;

namespace {
const engine::StaticReset resetStatics(&CanvasInGame::reset);
}  // namespace

void CanvasInGame::Start() {
  instance = this;
  canvas = getComponent<engine::Canvas>();
}
