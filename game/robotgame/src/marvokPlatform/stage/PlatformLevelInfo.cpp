/*
 * Keeps the shared `current` pointing at the level enabled last, for the stage's other components
 * to read.
 */
#include "game/robotgame/src/marvokPlatform/stage/PlatformLevelInfo.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/StaticReset.hpp"

GRENDIVAR_DEFINE_COMPONENT(PlatformLevelInfo, engine::Behaviour)

engine::Ref<PlatformLevelInfo> PlatformLevelInfo::current;

namespace {
const engine::StaticReset resetPlatformLevelInfo(&PlatformLevelInfo::reset);
}  // namespace

void PlatformLevelInfo::declare(engine::TypeBuilder<PlatformLevelInfo>& t) {
  GRENDIVAR_FIELDS(t, bounds, playerStart, theme);
}

void PlatformLevelInfo::OnEnable() { current = this; }

void PlatformLevelInfo::OnDisable() {
  // If the next level is enabled before this one is disabled, `current` already belongs to it and
  // must stay.
  if (current.get() == this) current.reset();
}
