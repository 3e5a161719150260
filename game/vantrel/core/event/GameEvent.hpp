// The core event bus: scene flow, curtain, consent, birthday, and the stage's
// gold, hit, kill and display notifications. Handlers are (component,
// operation) pairs taking (sender, argument); a component adds its handler
// when it is activated or enabled and removes it at the matching moment
// (destroyed or disabled). Raising an event with no handler does nothing;
// otherwise every handler is called in the order added, with the raiser as
// sender and one fresh empty argument, before the raise returns.
#pragma once

#include "engine/schedule/Event.hpp"

class GameEvent {
 public:
  using Event = engine::Event<engine::EventArgs>;

  static Event OnBirthdaySelectComplete;      // the birthday picker's choice was confirmed
  static Event OnIOSATTRequestOKPress;        // OK on the tracking-permission explanation
  static Event OnChangeLevelStart;            // the overlay before a level change has faded in
  static Event OnScreenChangeCloseComplete;   // the curtain has closed
  static Event OnScreenChangeOpenComplete;    // the curtain has opened again
  static Event OnSceneOrLevelLoaded;          // a scene or level load has finished
  static Event OnPlayerGotGold;               // the robot picked up gold
  static Event OnPlayerHited;                 // the robot took a hit
  static Event OnEnemyKilled;                 // an enemy's HP reached 0
  static Event OnUpdateUI;                    // the stage display needs a refresh

  // Drops every handler of every event (a fresh game: engine::StaticReset).
  static void reset();
};
