/*
 * Defines the static events of the robot game's bus and empties them for a fresh game. Senders and
 * listeners share these objects, so a handler stays attached until its owner removes it or reset()
 * runs.
 */
#include "game/robotgame/src/GameEventRobotGame.hpp"

#include "engine/core/StaticReset.hpp"

GameEventRobotGame::Event GameEventRobotGame::OnZhuaziStartDrag;
GameEventRobotGame::Event GameEventRobotGame::OnZhuaziStopDrag;
GameEventRobotGame::Event GameEventRobotGame::OnZhuaziGetNewPart;
GameEventRobotGame::Event GameEventRobotGame::OnLevelComplete;
GameEventRobotGame::Event GameEventRobotGame::OnBulletPlayerCannonCollisionEnemy;
GameEventRobotGame::Event GameEventRobotGame::OnBulletPlayerCannonCollisionGround;
GameEventRobotGame::Event GameEventRobotGame::OnEnemyKilled;
GameEventRobotGame::Event GameEventRobotGame::OnBulletEnemyCollisionPlayer;
GameEventRobotGame::Event GameEventRobotGame::OnArriveEndPoint;
GameEventRobotGame::Event GameEventRobotGame::OnAttackStart;
GameEventRobotGame::Event GameEventRobotGame::OnBoomerangEnd;

namespace {
// Hands reset() to the engine's static reset during start-up, so no caller has to know about this
// bus.
const engine::StaticReset resetGameEventRobotGame(&GameEventRobotGame::reset);
}  // namespace

void GameEventRobotGame::reset() {
  // A new event must be added to this list too, or its handlers survive into the next game.
  for (Event* e : {&OnZhuaziStartDrag, &OnZhuaziStopDrag, &OnZhuaziGetNewPart, &OnLevelComplete,
                   &OnBulletPlayerCannonCollisionEnemy, &OnBulletPlayerCannonCollisionGround, &OnEnemyKilled,
                   &OnBulletEnemyCollisionPlayer, &OnArriveEndPoint, &OnAttackStart, &OnBoomerangEnd})
    e->clear();
}
