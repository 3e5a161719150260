/*
 * Publishes the enabled level's info through the static current.
 */
#include "game/robotgame/src/MarvokPlatform/stage/PlatformLevelInfo.hpp"

#include "engine/core/FieldCodec.hpp"

GRENDIVAR_DEFINE_COMPONENT(PlatformLevelInfo, engine::Behaviour)

engine::Ref<PlatformLevelInfo> PlatformLevelInfo::current;

void PlatformLevelInfo::declare(engine::TypeBuilder<PlatformLevelInfo>& t) {
  GRENDIVAR_FIELDS(t, bounds, playerStart, theme);
}

void PlatformLevelInfo::OnEnable() { current = this; }

// Clears current only if it is still this one, so a level enabled earlier cannot wipe its
// successor's entry.
void PlatformLevelInfo::OnDisable() {
  if (current.get() == this) current.reset();
}
