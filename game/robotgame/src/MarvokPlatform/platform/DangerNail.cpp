/*
 * Registers the DangerNail component and exposes its power to content; it runs no logic here.
 */
#include "game/robotgame/src/MarvokPlatform/platform/DangerNail.hpp"

#include "engine/core/FieldCodec.hpp"

GRENDIVAR_DEFINE_COMPONENT(DangerNail, engine::MonoBehaviour)
GRENDIVAR_REGISTER_COMPONENT(DangerNail)

void DangerNail::declare(engine::TypeBuilder<DangerNail>& t) { t.field("power", &DangerNail::power); }
