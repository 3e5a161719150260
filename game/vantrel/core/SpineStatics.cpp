/*
 * Calls the reset of each listed class in turn and holds no values of its own. A static added to
 * one of these classes goes back through that class's own reset; a new class with statics needs
 * its own line here.
 */
#include "game/vantrel/core/SpineStatics.hpp"

#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/vantrel/core/AlwaysLoadScene.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/data/GameDataBase.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "game/vantrel/objects/CanvasInGame.hpp"
#include "game/vantrel/objects/MainCamera.hpp"
#include "game/vantrel/objects/SceneCamera.hpp"
#include "game/vantrel/objects/UICamera.hpp"

void SpineStatics::reset() {
  GameData::reset();
  GameDataBase::reset();
  GameEvent::reset();
  GameEventRobotGame::reset();
  GameDebug::reset();
  GameManager::reset();
  AlwaysLoadScene::reset();
  MainCamera::reset();
  SceneCamera::reset();
  UICamera::reset();
  CanvasInGame::reset();
}
