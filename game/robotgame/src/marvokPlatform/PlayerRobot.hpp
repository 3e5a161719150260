// The player's robot: runs by the left stick and the keyboard, jumps (every
// jump flips the switch platforms), swings its arm and throws a boomerang,
// throws bombs, rides moving platforms, bounces on springs, picks up gold and
// bomb packets, takes hits with a short invulnerable time, and tells the
// stage when it reaches the end point.
//
// Frame update (not while paused): input, ground probe, animator feed,
// facing, camera target, cool-downs. Physics step (also while paused, so a
// paused robot still falls): the horizontal speed is set from the input and
// the platform underneath, the fall speed is capped.
//
// Keys: A / D or the arrow keys run, J (or space, W, the up arrow) jumps, K
// attacks, L throws a bomb. A game pad plays the same (RobotPad.hpp).
#pragma once

#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/schedule/Event.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "game/robotgame/src/marvokPlatform/AnimEvent.hpp"
#include "game/robotgame/src/marvokPlatform/RobotPad.hpp"

class PlayerRobot : public engine::Behaviour, public engine::ContactReceiver {
  GRENDIVAR_COMPONENT(PlayerRobot)

 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> weapon;       // kept for the scene; nothing reads it
  engine::Ref<engine::GameObject> firePoint;    // the muzzle
  engine::Ref<engine::GameObject> robot;        // the visual body, turned on a flip
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::GameObject> playerTarget; // what the follow camera tracks
  int HP = 0;
  int HPMax = 0;
  engine::Vector2 moveDir{};
  float speedMove = 5;
  float jumpForce = 15;
  int facingDir = 1;
  float shootTimeSpace = 0.3f;
  float shootTimeJS = 0;
  float jumpTimeSpace = 0.1f;
  float jumpTimeJS = 0;
  float hittedTimeJS = 0;
  float hittedTimeSpace = 0.6f;
  float springTimeJS = 0;
  engine::Vector3 yFixBoomerangAttacking{0, -0.15f, 0};
  engine::Vector3 yFixPlayerTarget{0, 0, 0};
  float radiusCheckGround = 0.2f;
  engine::LayerMask layerMaskGround{};
  engine::LayerMask layerMaskPlaneMove{};
  float vYlimit = -10;
  engine::Ref<AnimEvent> animEvent;
  bool isWalking = false;
  bool isOnGround = false;
  bool isOnPlaneMove = false;
  engine::Vector2 planeMoveVelocity{};
  bool isFacingRight = false;  // false while facingDir is +1 (the scene keeps both in step)
  bool isJumped = false;       // kept for the scene; nothing reads it
  bool isOnEndPoint = false;   // kept for the scene; nothing reads it
  bool isJumpAttacking = false;
  bool isBoomerangAttacking = false;
  bool isBombThrow = false;
  engine::Vector2 v{};
  engine::Vector2 bombDir{15, 10};
  engine::Ref<engine::Collider2D> _collider2D;

  // HP = HPMax = 5, and the robot's own parts looked up.
  void init();
  void Jump();
  void Fire();
  void Bomb();
  void BombThrow();
  // A hit, unless the robot is still invulnerable from the last one.
  void hited();
  // A hit whatever is left of the invulnerable time: a fall into a pit
  // always costs a heart. Both kinds start the invulnerable time again.
  void takeHit();
  // From now on nothing hurts the robot: its level is complete (bullets and
  // falling bombs fly on while the completion panel pauses the game).
  void ignoreHits() { hitsIgnored_ = true; }
  bool ignoresHits() const { return hitsIgnored_; }
  void Flip();

  void OnAttackStart(engine::Object* sender, engine::EventArgs& e);
  void OnBoomerangEnd(engine::Object* sender, engine::EventArgs& e);

  void CheckInput();
  void CheckOnGround();
  void SetAnim();
  void CheckMovement();
  void SetPlayerTarget();
  void ApplyMovement();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

  static void declare(engine::TypeBuilder<PlayerRobot>& t);

 private:
  // A weapon or bomb from the pool, under the robot's parent, at `where`.
  engine::GameObject* launch(const char* name, engine::Vector3 where);
  void setVelocity(engine::Vector2 velocity);

  bool hitsIgnored_ = false;
  std::unique_ptr<RobotPad> pad_;  // while the robot is enabled
};
