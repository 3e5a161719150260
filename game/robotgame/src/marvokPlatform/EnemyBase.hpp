// What every enemy of the stage shares: hit points and the health bar on the
// stage canvas, the stun after a hit with its knock-back, death with its two
// effects and the kill notification, facing by walking direction, and the
// wall probes. The kinds (Enemy1 and its subclasses, Enemy4) override the
// steps they change. An enemy is hurt only by trigger contacts with objects
// tagged "BulletPlayer" (a bomb, named "Bomb", kills at once) and killed by
// "DangerPlatform" floors; the nail ball is hurt by nothing. An enemy that
// falls out of the level (knocked into a pit) dies there.
#pragma once

#include <cstdint>

#include "engine/anim/Animator.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "game/robotgame/src/robotGameUI/HPBar.hpp"

// Which template a spawn point creates.
enum class EnemyID : int32_t { id1 = 0, id2 = 1, id10 = 2, idBoss = 3 };
GRENDIVAR_ENUM_NAMES(EnemyID, "id1", "id2", "id10", "idBoss")

class EnemyBase : public engine::Behaviour, public engine::ContactReceiver {
  GRENDIVAR_COMPONENT(EnemyBase)

 public:
  // Spawned enemies so far, for the whole process; only equality between an
  // enemy's id and its edge markers' ids matters.
  static int ID;

  int id = 0;
  int HP = 3;
  int HPMax = 3;
  engine::Vector2 dir{};  // walking direction; only x is used
  float speedMove = 2;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::GameObject> body;        // the visual body, turned on a flip
  engine::Ref<engine::GameObject> firePoint;   // the shooters' muzzle
  engine::Ref<engine::GameObject> shootReady;  // the warning sign before a shot
  engine::LayerMask WallLayerMask{};
  float WallCheckRadius = 0.1f;
  engine::Ref<engine::Transform> WallLeft, WallRight, WallUp, WallDown;
  bool isWallLeft = false, isWallRight = false, isWallUp = false, isWallDown = false;
  bool isFaceingRight = true;
  bool isWalking = false;
  bool isHited = false;
  float hitTimeSpace = 0.12f;
  float hitTimeJS = 0;
  engine::Ref<HPBar> hpBar;
  engine::Ref<engine::Animator> anim;
  bool isDangerNailBall = false;
  bool isNoAnim = false;
  float shootTimeSpace = 4.5f;
  float shootTimeJS = 0;
  engine::Ref<engine::GameObject> target;  // what the boss aims at

  // Starts the enemy; called once by the level controller or its spawn point.
  virtual void Init() {}
  virtual void ApplyMovement() {}
  virtual void CheckGroundWall() {}
  virtual void CheckGroundWallLeftRight();
  virtual void Flip();

  void Awake() override;
  void OnDisable() override;
  // The base frame step: stun time, facing, the health bar's place, and
  // death by a fall out of the level. The kinds call it from their own frame
  // step, which first tests the pause.
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  static void declare(engine::TypeBuilder<EnemyBase>& t);
  static void reset() { ID = 0; }

 protected:
  // How far below the level's bounds an enemy is lost, as for the robot.
  static constexpr float FallOutMargin = 2;

  void CreateHPBar();
  void SetPosHPBar();
  void CheckFellOut();
  void Hited();
  // The shooters' cycle: count, show the warning in the last second, shoot.
  void stepShooting();
  virtual void fire() {}
  // A random walking direction for a walker that has none: -1 or 0.
  void drawDirection();
};
