/*
 * Defines the shared instance, which Start fills along with the Canvas of its own object and the
 * static reset clears.
 */
#include "game/vantrel/objects/CanvasInGame.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/StaticReset.hpp"

GRENDIVAR_DEFINE_COMPONENT(CanvasInGame, engine::Behaviour)

engine::Ref<CanvasInGame> CanvasInGame::instance;

namespace {
const engine::StaticReset resetCanvasInGame(&CanvasInGame::reset);
}  // namespace

void CanvasInGame::Start() {
  instance = this;
  canvas = getComponent<engine::Canvas>();
}
