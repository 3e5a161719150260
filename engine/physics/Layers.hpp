// The game's 32 physics layers and which pairs of them collide.
//
//  #   name            what lives there                                  collides with
//  --  --------------  ------------------------------------------------  ---------------------------------------
//   0  Default         anything without a special role                   every layer but UI
//   1  TransparentFX   effects that still want contacts                  every layer but UI
//   2  Ignore Raycast  like Default; left out of default query masks     every layer but UI
//   3  -               free                                              every layer but UI
//   4  Water           water volumes                                     every layer but UI
//   5  UI              interface objects (never in the physics world)    nothing
//   6  Ground          level ground (tile runs), bricks, solid blocks    movers: Player, Enemy, PlayerAttack,
//   7  PlaneMove       moving platforms (kinematic bodies)                 EnemyBullet, Hazard (+ the four
//   8  PlaneSwitch     switch platforms (solid in every other phase)       "every layer" ones and free layers)
//  15  Wall            invisible walls that stop walkers and the robot
//   9  Player          the robot                                         scenery, Enemy, EnemyBullet, Pickup,
//                                                                          Trigger, Hazard
//  10  Enemy           enemies (bodies and their hurt triggers)          scenery, Player, PlayerAttack, Trigger,
//                                                                          Hazard
//  11  PlayerAttack    arm wave, boomerang, bomb (tag "BulletPlayer")    scenery, Enemy, Hazard
//  12  EnemyBullet     enemy bullets (tag "BulletEnemy")                 scenery, Player
//  13  Pickup          gold, bomb packets                                Player
//  14  Trigger         end point, springs, enemy edge markers            Player, Enemy
//  16  Hazard          nails, danger platforms, falling bombs            scenery, Player, Enemy, PlayerAttack
//  17-31  -            free                                              every layer but UI
//
// Scenery never collides with scenery (static against static has nothing
// to report), the robot's own attacks never touch the robot, enemies pass
// through each other and through their own bullets. The matrix applies to
// triggers as well as to solid colliders; circle queries ignore it and use
// the mask they are given.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

namespace layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Ground = 6;
inline constexpr int PlaneMove = 7;
inline constexpr int PlaneSwitch = 8;
inline constexpr int Player = 9;
inline constexpr int Enemy = 10;
inline constexpr int PlayerAttack = 11;
inline constexpr int EnemyBullet = 12;
inline constexpr int Pickup = 13;
inline constexpr int Trigger = 14;
inline constexpr int Wall = 15;
inline constexpr int Hazard = 16;

constexpr uint32_t bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
}  // namespace layers

class PhysicsLayers {
 public:
  // Writes the names above into engine::Layers, so content can name layers
  // and masks ("layer": "Ground", "layerMaskGround": ["Ground", "PlaneSwitch"]).
  static void installNames();

  static bool collides(int layerA, int layerB);
  // Changes one pair (both orders) in the current world, which starts with
  // the table above. Colliders already in the world pick the change up at
  // the next physics step.
  static void setCollision(int layerA, int layerB, bool collide);
  // The layers that `layer` collides with, as a bit mask.
  static uint32_t collisionMask(int layer);
  // Grows by one on every change, so the physics world knows to refilter.
  static uint32_t matrixVersion();
};

}  // namespace engine
