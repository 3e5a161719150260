/*
 * Registers the nail component and declares its power as a field.
 */
#include "game/robotgame/src/marvokPlatform/platform/DangerNail.hpp"

#include "engine/core/FieldCodec.hpp"

GRENDIVAR_DEFINE_COMPONENT(DangerNail, engine::Behaviour)

void DangerNail::declare(engine::TypeBuilder<DangerNail>& t) { GRENDIVAR_FIELDS(t, power); }
