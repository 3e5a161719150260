/*
 * Drives the robot from input to physics. Update gathers input into moveDir and starts actions,
 * and ApplyMovement turns moveDir into the body's velocity in the physics step. An attack runs in
 * two stages: Fire and Bomb set the animator trigger, and the arm wave and boomerang are launched
 * when OnAttackStart arrives, with isBombThrow telling it which of the two began the swing.
 * Contacts are sorted by tag or object name, and the harmful ones end in hited. The body and
 * animator are looked up in init; without a body, ApplyMovement does nothing.
 */
#include "game/robotgame/src/marvokPlatform/PlayerRobot.hpp"

#include <cmath>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/robotgame/src/marvokPlatform/platform/DangerNail.hpp"
#include "game/robotgame/src/marvokPlatform/platform/PlaneSwitch.hpp"
#include "game/robotgame/src/marvokPlatform/platform/Spring.hpp"
#include "game/vantrel/behaviours/SpriteRenderersTwinkle.hpp"
#include "game/vantrel/behaviours2D/attack/ArmWaveAttack.hpp"
#include "game/vantrel/behaviours2D/attack/Boomerang.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "game/vantrel/input/VntJoyStick.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"

GRENDIVAR_DEFINE_COMPONENT(PlayerRobot, engine::Behaviour)

using engine::GameObject;
using engine::Key;
using engine::Vector2;
using engine::Vector3;

void PlayerRobot::declare(engine::TypeBuilder<PlayerRobot>& t) {
  GRENDIVAR_FIELDS(t, animator, weapon, firePoint, robot, rb, playerTarget, HP, HPMax, moveDir, speedMove,
                   jumpForce, facingDir, shootTimeSpace, shootTimeJS, jumpTimeSpace, jumpTimeJS,
                   hittedTimeJS, hittedTimeSpace, springTimeJS, yFixBoomerangAttacking, yFixPlayerTarget,
                   radiusCheckGround, layerMaskGround, layerMaskPlaneMove, vYlimit, animEvent, isWalking,
                   isOnGround, isOnPlaneMove, planeMoveVelocity, isFacingRight, isJumped, isOnEndPoint,
                   isJumpAttacking, isBoomerangAttacking, isBombThrow, v, bombDir, _collider2D);
  t.method("init", &PlayerRobot::init)
   .method("Jump", &PlayerRobot::Jump)
   .method("Fire", &PlayerRobot::Fire)
   .method("Bomb", &PlayerRobot::Bomb)
   .method("hited", &PlayerRobot::hited);
}

void PlayerRobot::init() {
  HP = HPMax = 5;
  rb = getComponent<engine::Rigidbody2D>();
  animator = gameObject().getComponentInChildren<engine::Animator>();
  animEvent = gameObject().getComponentInChildren<AnimEvent>();
}

void PlayerRobot::OnEnable() {
  pad_ = std::make_unique<RobotPad>();
  // OnDisable removes the same two handlers, so a disabled robot no longer answers attack events
  // and enabling it again does not add them twice.
  GameEventRobotGame::OnAttackStart.add(this, &PlayerRobot::OnAttackStart);
  GameEventRobotGame::OnBoomerangEnd.add(this, &PlayerRobot::OnBoomerangEnd);
}

void PlayerRobot::OnDisable() {
  pad_.reset();
  GameEventRobotGame::OnAttackStart.remove(this, &PlayerRobot::OnAttackStart);
  GameEventRobotGame::OnBoomerangEnd.remove(this, &PlayerRobot::OnBoomerangEnd);
}

void PlayerRobot::Update() {
  if (GameData::pause) return;
  CheckInput();
  CheckOnGround();
  SetAnim();
  CheckMovement();
  SetPlayerTarget();
  const float dt = engine::Time::deltaTime();
  // Runs after the actions, so a cool-down started this frame already loses this frame's time. A
  // timer may end slightly below zero, which is why the checks compare with zero by order, not
  // equality. The early return above freezes the timers during a pause.
  for (float* timer : {&hittedTimeJS, &shootTimeJS, &jumpTimeJS, &springTimeJS})
    if (*timer > 0) *timer -= dt;
}

void PlayerRobot::FixedUpdate() { ApplyMovement(); }

// Later sources overwrite earlier ones: on-screen stick, then pad, then keyboard, and with A and D
// both held, D wins. Buttons are read as held, so Jump, Fire and Bomb may be called every frame
// and rely on their own timers to limit the rate. Fire is tried before Bomb, so when both are held
// and the shot timer has run out, Fire starts it and Bomb is refused.
void PlayerRobot::CheckInput() {
  moveDir.x = VntJoyStick::powerL > 0.1f ? VntJoyStick::valueL.x * speedMove : 0;
  if (pad_) {
    const RobotPadState p = pad_->read();
    if (p.moveX != 0) moveDir.x = p.moveX * speedMove;
    if (p.jump) Jump();
    if (p.attack) Fire();
    if (p.bomb) Bomb();
  }
  engine::Keyboard* keyboard = engine::Keyboard::current();
  if (!keyboard) return;
  if (keyboard->isPressed(Key::A) || keyboard->isPressed(Key::LeftArrow)) moveDir.x = -speedMove;
  if (keyboard->isPressed(Key::D) || keyboard->isPressed(Key::RightArrow)) moveDir.x = speedMove;
  // Space, W and the up arrow are where a player's thumb looks for a jump.
  if (keyboard->isPressed(Key::J) || keyboard->isPressed(Key::Space) || keyboard->isPressed(Key::W) ||
      keyboard->isPressed(Key::UpArrow))
    Jump();
  if (keyboard->isPressed(Key::K)) Fire();
  // Not a key of the phone game: a desk convenience that goes through the bomb button's own call.
  if (keyboard->isPressed(Key::L)) Bomb();
}

// Comes after CheckInput in the frame, so a jump is judged by the ground state found in the
// previous frame.
void PlayerRobot::CheckOnGround() {
  const Vector2 feet = transform().position();
  isOnGround = engine::Physics2D::overlapCircle(feet, radiusCheckGround, layerMaskGround) != nullptr;
  engine::Collider2D* platform = engine::Physics2D::overlapCircle(feet, radiusCheckGround, layerMaskPlaneMove);
  _collider2D = platform;
  isOnPlaneMove = platform != nullptr;
  if (platform) {
    auto* body = platform->gameObject().getComponent<engine::Rigidbody2D>();
    planeMoveVelocity = body ? body->velocity() : Vector2{};
    // A moving platform counts as ground even when layerMaskGround does not include its layer.
    isOnGround = true;
  } else {
    planeMoveVelocity = {0, 0};
  }
}

void PlayerRobot::SetAnim() {
  if (AnimEvent* relay = animEvent.get()) isJumpAttacking = relay->isJumpAttacking;
  engine::Animator* a = animator.get();
  if (!a) return;
  a->setBool("isOnGround", isOnGround);
  a->setBool("isWalking", isWalking);
  a->setBool("isJumpAttacking", isJumpAttacking);
}

void PlayerRobot::CheckMovement() {
  // The flag reads opposite to its name: it is false while facingDir is +1, so a negative
  // moveDir.x is what turns the robot then.
  if ((isFacingRight && moveDir.x > 0) || (!isFacingRight && moveDir.x < 0)) Flip();
  const float vx = rb ? rb->velocity().x : 0;
  // Needs both real speed and input, so a robot merely carried along by a platform does not play
  // the walk.
  isWalking = std::fabs(vx) > 0.1f && moveDir.x != 0;
}

void PlayerRobot::Flip() {
  facingDir = -facingDir;
  isFacingRight = !isFacingRight;
  // The turn is relative, so two flips bring the body back; facingDir, the flag and the body must
  // change together here.
  if (GameObject* body = robot.get()) body->transform().rotate({0, 180, 0});
}

void PlayerRobot::SetPlayerTarget() {
  const float power = VntJoyStick::powerL;
  const float angle = VntJoyStick::angleL;
  const float dt = engine::Time::deltaTime();
  const float halfPi = engine::mathf::PI / 2;
  // Holding the stick within 0.3 radians of straight up slides the camera target up at 6 units a
  // second, reaching about 4.5 after 0.75 s; straight down mirrors it. The limit is tested before
  // the step is added, so the offset can pass 4.5 by less than one step. Any other stick position
  // drops it to 0 at once.
  if (power > 0.5f && angle > 0 && std::fabs(angle - halfPi) < 0.3f) {
    if (yFixPlayerTarget.y < 4.5f) yFixPlayerTarget.y += 6 * dt;
  } else if (power > 0.5f && angle < 0 && std::fabs(angle + halfPi) < 0.3f) {
    if (yFixPlayerTarget.y > -4.5f) yFixPlayerTarget.y += -6 * dt;
  } else {
    yFixPlayerTarget.y = 0;
  }
  if (GameObject* target = playerTarget.get()) target->transform().setPosition(transform().position() + yFixPlayerTarget);
}

void PlayerRobot::ApplyMovement() {
  // Update stops refreshing moveDir during a pause, so the last input would otherwise keep the
  // robot running.
  if (GameData::pause) moveDir.x = 0;
  engine::Rigidbody2D* body = rb.get();
  if (!body) return;
  v = body->velocity();
  if (v.y < vYlimit) v.y = vYlimit;
  // The horizontal speed is rebuilt at each step instead of added up: with no input on a platform
  // moving at 1.5, the robot moves at 1.5 too.
  body->setVelocity({moveDir.x + planeMoveVelocity.x, v.y + planeMoveVelocity.y});
}

void PlayerRobot::setVelocity(Vector2 velocity) {
  if (engine::Rigidbody2D* body = rb.get()) body->setVelocity(velocity);
}

void PlayerRobot::Jump() {
  // Just after take-off the feet can still be inside the ground circle, so the timer keeps a held
  // key from jumping, and flipping the switch platforms, a second time.
  if (!isOnGround || jumpTimeJS > 0) return;
  PlaneSwitch::Switch();
  jumpTimeJS = jumpTimeSpace;
  setVelocity({rb ? rb->velocity().x : 0, jumpForce});
}

// Starts only the animation; the weapons follow in OnAttackStart.
void PlayerRobot::Fire() {
  if (shootTimeJS > 0) return;
  shootTimeJS = shootTimeSpace;
  if (engine::Animator* a = animator.get()) a->setTrigger("isAttacking");
}

void PlayerRobot::Bomb() {
  if (GameData::bombCount < 1 || shootTimeJS > 0) return;
  // Set before the trigger, since the bomb shares the attack animation and the OnAttackStart that
  // follows must not throw a boomerang as well.
  isBombThrow = true;
  GameData::bombCount -= 1;
  shootTimeJS = shootTimeSpace;
  if (engine::Animator* a = animator.get()) a->setTrigger("isAttacking");
  BombThrow();
  GameEvent::OnUpdateUI.raise(this);
}

// Leaves activation to the caller, which can set the rotation first.
GameObject* PlayerRobot::launch(const char* name, Vector3 where) {
  GameObject* go = GameObjectPool::getGameObjet(name);
  go->transform().setParent(transform().parent(), true);
  go->transform().setPosition(where);
  return go;
}

void PlayerRobot::BombThrow() {
  GameObject* muzzle = firePoint.get();
  GameObject* bomb = launch("Bomb", muzzle ? muzzle->transform().position() : transform().position());
  bomb->setActive(true);
  // Only the sideways part follows the facing: with bombDir {15, 10} and facingDir -1 the bomb
  // leaves at {-15, 10}.
  if (auto* body = bomb->getComponent<engine::Rigidbody2D>())
    body->setVelocity({bombDir.x * static_cast<float>(facingDir), bombDir.y});
}

void PlayerRobot::OnAttackStart(engine::Object*, engine::EventArgs&) {
  GameObject* muzzle = firePoint.get();
  const Vector3 at = muzzle ? muzzle->transform().position() : transform().position();
  const Vector3 turn = muzzle ? muzzle->transform().eulerAngles() : Vector3{};

  GameObject* wave = launch("ArmWaveAttack", at + Vector3{0, 0.5f, 0});
  wave->transform().setEulerAngles(turn);
  wave->setActive(true);
  if (auto* swing = wave->getComponent<ArmWaveAttack>()) swing->Init(facingDir);

  // A bomb's swing still makes the arm wave but stops here, and clearing the flag lets the next
  // attack throw the boomerang.
  if (isBombThrow) {
    isBombThrow = false;
    return;
  }
  // One boomerang at a time: until OnBoomerangEnd clears the flag, further attacks give only the
  // arm wave.
  if (isBoomerangAttacking) return;
  isBoomerangAttacking = true;
  GameObject* boomerang = launch("Boomerang", at + yFixBoomerangAttacking);
  boomerang->transform().setEulerAngles(turn);
  boomerang->setActive(true);
  if (auto* b = boomerang->getComponent<Boomerang>()) b->Init(muzzle, static_cast<float>(facingDir));
}

void PlayerRobot::OnBoomerangEnd(engine::Object*, engine::EventArgs&) { isBoomerangAttacking = false; }

void PlayerRobot::OnTriggerEnter2D(engine::Collider2D& other) {
  GameObject& o = other.gameObject();
  const std::string& tag = o.tag();
  if (tag == "Gold") {
    // Destruction waits for the end of the frame, so the inactive state marks gold already taken
    // and keeps a second contact from counting it twice.
    if (!o.activeSelf()) return;
    o.setActive(false);
    engine::Destroy(&o);
    GameEvent::OnPlayerGotGold.raise(this);
    return;
  }
  if (tag == "Danger" || tag == "BulletEnemy") {
    hited();
    return;
  }
  if (tag == "DangerPlatformPlayer") {
    const DangerNail* nail = o.getComponent<DangerNail>();
    // Set before hited and outside its timer check, so the nail throws the robot up even while it
    // is invulnerable.
    setVelocity({0, nail ? nail->power : 0});
    hited();
    return;
  }
  const std::string& name = o.name();
  if (name == "EndPoint") {
    GameEventRobotGame::OnArriveEndPoint.raise(this);
  } else if (name == "Spring" && springTimeJS <= 0) {
    Spring* spring = o.getComponent<Spring>();
    if (spring)
      if (engine::Animator* a = spring->anim.get()) a->setTrigger("Play");
    // Starting from the spring's own position gives each bounce the same height, and the 0.3 s
    // timer set below stops the same spring from firing again at once.
    transform().setPosition(o.transform().position());
    setVelocity({0, spring ? spring->power : 0});
    springTimeJS = 0.3f;
  } else if (name == "BombPacket") {
    // A packet already taken this frame is still there until the frame ends.
    if (o.isDestroyRequested()) return;
    engine::Destroy(&o);
    GameData::bombCount += 5;
    GameEvent::OnUpdateUI.raise(this);
  }
}

void PlayerRobot::OnCollisionEnter2D(engine::Collision2D& collision) {
  const std::string& tag = collision.gameObject->tag();
  if (tag == "DangerPlatform") {
    engine::Log::info("PlayerRobot.OnCollisionEnter2D." + tag);
    setVelocity({0, 20});
    hited();
  }
  if (tag == "Danger") hited();
}

void PlayerRobot::hited() {
  if (hittedTimeJS > 0) return;
  takeHit();
}

void PlayerRobot::takeHit() {
  if (hitsIgnored_) return;
  hittedTimeJS = hittedTimeSpace;
  if (auto* blink = getComponent<SpriteRenderersTwinkle>()) blink->Twinkle(4, 0.08f);
  const GameDebug* debug = GameDebug::instance.get();
  // With the debug lock on, only the heart is spared: the blink, the invulnerable time and the
  // event still happen.
  if (!(debug && debug->playerHPLock)) {
    HP -= 1;
    if (HP < 0) HP = 0;
  }
  GameEvent::OnPlayerHited.raise(this);
}
