/*
 * Adds each listed component type to the registry the caller passes in, and keeps nothing itself.
 * A new component of this group needs its include and its own add line here; without that line
 * this function leaves it out of the registry.
 */
#include "game/vantrel/core/SpineTypes.hpp"

#include "engine/core/TypeInfo.hpp"
#include "game/vantrel/core/AlwaysLoadScene.hpp"
#include "game/vantrel/core/ChangeScreen.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/debug/DebugSwitchLabel.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "game/vantrel/debug/SceneObjectLister.hpp"
#include "game/vantrel/objects/CanvasInGame.hpp"
#include "game/vantrel/objects/MainCamera.hpp"
#include "game/vantrel/objects/SceneCamera.hpp"
#include "game/vantrel/objects/UICamera.hpp"

void registerSpineTypes(engine::TypeRegistry& types) {
  types.add<AlwaysLoadScene>();
  types.add<CanvasInGame>();
  types.add<ChangeScreen>();
  types.add<DebugSwitchLabel>();
  types.add<GameDebug>();
  types.add<GameManager>();
  types.add<MainCamera>();
  types.add<SceneCamera>();
  types.add<SceneObjectLister>();
  types.add<UICamera>();
}
