/*
 * Fills the caller's registry by handing it to one register function after another: the engine's
 * five modules first, then the three game layers, with the robot game's own types last.
 */
#include "game/robotgame/GameTypes.hpp"

#include "engine/ads/AdsTypes.hpp"
#include "engine/anim/AnimTypes.hpp"
#include "engine/core/CoreTypes.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/ui/UiTypes.hpp"
#include "game/robotgame/RobotGameTypes.hpp"
#include "game/vantrel/KitTypes.hpp"
#include "game/vantrel/core/SpineTypes.hpp"

void registerGameTypes(engine::TypeRegistry& types) {
  engine::registerCoreTypes(types);
  engine::registerUiTypes(types);
  engine::registerPhysicsTypes(types);
  engine::registerAnimTypes(types);
  engine::registerAdsTypes(types);
  registerSpineTypes(types);
  registerKitTypes(types);
  registerRobotGameTypes(types);
}
