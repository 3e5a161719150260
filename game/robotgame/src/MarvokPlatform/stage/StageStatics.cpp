/*
 * Resets the stage's static state by handing over to each class that owns some of it.
 */
#include "game/robotgame/src/MarvokPlatform/stage/StageStatics.hpp"

#include "game/robotgame/src/MarvokPlatform/EnemyBase.hpp"
#include "game/robotgame/src/MarvokPlatform/platform/PlaneSwitch.hpp"
#include "game/robotgame/src/MarvokPlatform/stage/PlatformLevelInfo.hpp"

void StageStatics::reset() {
  EnemyBase::reset();
  PlaneSwitch::reset();
  PlatformLevelInfo::reset();
}
