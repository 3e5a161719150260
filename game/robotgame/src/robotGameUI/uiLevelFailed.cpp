/*
 * Registers the panel's component type, with an empty list of declared fields.
 */
#include "game/robotgame/src/robotGameUI/uiLevelFailed.hpp"

#include "engine/core/FieldCodec.hpp"

GRENDIVAR_DEFINE_COMPONENT(uiLevelFailed, engine::Behaviour)

void uiLevelFailed::declare(engine::TypeBuilder<uiLevelFailed>&) {}
