// The robot game's own event bus: claw drags, level completion, the end
// point, attack frames, the boomerang's return and cannon bullet contacts.
// Same rules as GameEvent.
#pragma once

#include "engine/schedule/Event.hpp"

class GameEventRobotGame {
 public:
  using Event = engine::Event<engine::EventArgs>;

  static Event OnZhuaziStartDrag;                     // a drag on a claw began
  static Event OnZhuaziStopDrag;                      // the drag ended
  static Event OnZhuaziGetNewPart;                    // a claw fetched a new part
  static Event OnLevelComplete;                       // the board's last part is placed (or the debug panel says so)
  static Event OnBulletPlayerCannonCollisionEnemy;    // a cannon bullet hit an enemy
  static Event OnBulletPlayerCannonCollisionGround;   // a cannon bullet hit the ground
  static Event OnEnemyKilled;                         // declared only: kills go over GameEvent
  static Event OnBulletEnemyCollisionPlayer;          // declared only
  static Event OnArriveEndPoint;                      // the robot reached the end point
  static Event OnAttackStart;                         // the attack animation reached its attack frame
  static Event OnBoomerangEnd;                        // the boomerang came back to the robot

  // Drops every handler of every event (a fresh game: engine::StaticReset).
  static void reset();
};
