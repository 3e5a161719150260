/*
 * Registers the failure panel's component, which exposes no fields and runs no code.
 */
#include "game/robotgame/src/RobotGameUI/uiLevelFailed.hpp"

#include "engine/core/FieldCodec.hpp"

GRENDIVAR_DEFINE_COMPONENT(uiLevelFailed, engine::Behaviour)
GRENDIVAR_REGISTER_COMPONENT(uiLevelFailed)

void uiLevelFailed::declare(engine::TypeBuilder<uiLevelFailed>&) {}
