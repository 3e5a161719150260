/*
 * Holds the storage of the static events and registers GameEvent::reset with engine::StaticReset
 * during static initialisation, so that a fresh game starts without old handlers.
 */
#include "game/vantrel/core/event/GameEvent.hpp"

#include "engine/core/StaticReset.hpp"

GameEvent::Event GameEvent::OnBirthdaySelectComplete;
GameEvent::Event GameEvent::OnIOSATTRequestOKPress;
GameEvent::Event GameEvent::OnChangeLevelStart;
GameEvent::Event GameEvent::OnScreenChangeCloseComplete;
GameEvent::Event GameEvent::OnScreenChangeOpenComplete;
GameEvent::Event GameEvent::OnSceneOrLevelLoaded;
GameEvent::Event GameEvent::OnPlayerGotGold;
GameEvent::Event GameEvent::OnPlayerHited;
GameEvent::Event GameEvent::OnEnemyKilled;
GameEvent::Event GameEvent::OnUpdateUI;

namespace {
const engine::StaticReset resetGameEvent(&GameEvent::reset);
}  // namespace

void GameEvent::reset() {
  // The list is kept by hand: an event defined above but left out here would keep its handlers
  // through a reset.
  for (Event* e : {&OnBirthdaySelectComplete, &OnIOSATTRequestOKPress, &OnChangeLevelStart, &OnScreenChangeCloseComplete,
                   &OnScreenChangeOpenComplete, &OnSceneOrLevelLoaded, &OnPlayerGotGold, &OnPlayerHited, &OnEnemyKilled,
                   &OnUpdateUI})
    e->clear();
}
