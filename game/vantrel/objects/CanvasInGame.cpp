#include "game/vantrel/objects/CanvasInGame.hpp"

#include "engine/core/FieldCodec.hpp"

GRENDIVAR_DEFINE_COMPONENT(CanvasInGame, engine::Behaviour)
GRENDIVAR_REGISTER_COMPONENT(CanvasInGame)

engine::Ref<CanvasInGame> CanvasInGame::instance;

void CanvasInGame::Start() {
  instance = this;
  canvas = getComponent<engine::Canvas>();
}
