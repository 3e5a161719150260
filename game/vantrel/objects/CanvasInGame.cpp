#include "game/vantrel/objects/CanvasInGame.hpp"

#include "engine/core/FieldCodec.hpp"

GRENDIVAR_DEFINE_COMPONENT(CanvasInGame, engine::Behaviour)

engine::Ref<CanvasInGame> CanvasInGame::instance;

void CanvasInGame::Start() {
  instance = this;
  canvas = getComponent<engine::Canvas>();
}
