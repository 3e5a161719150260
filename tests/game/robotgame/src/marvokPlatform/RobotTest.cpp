// The robot: input, jumping, attacks and bombs, hits, pickups, springs and
// the camera target, on a strip of flat ground.
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/robotgame/src/marvokPlatform/PlayerRobot.hpp"
#include "game/robotgame/src/marvokPlatform/platform/PlaneSwitch.hpp"
#include "game/robotgame/src/marvokPlatform/platform/Spring.hpp"
#include "game/vantrel/behaviours/SpriteRenderersTwinkle.hpp"
#include "game/vantrel/behaviours2D/attack/Boomerang.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "game/vantrel/input/VntJoyStick.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "tests/game/robotgame/src/marvokPlatform/StageTest.hpp"

namespace stage_test {
namespace {

using engine::GameObject;
using engine::Key;

// Starts a test with the robot at rest on flat ground and a working pool, so a test may call Jump
// or Fire at once without waiting.
class RobotTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    makePool();
    // A height of 1 centred at -0.5 puts the surface at y = 0, the height of the robot's feet. The
    // strip reaches from x = -30 to 30.
    ground({0, -0.5f}, {60, 1});
    robot = makeRobot({0, 0, 0});
    // A few frames let the robot settle and its ground probe report contact; Jump is refused
    // without it.
    step(3);
  }
  engine::Rigidbody2D& body() { return *robot->rb; }
  PlayerRobot* robot = nullptr;
};

// The rows share one robot, and keys stay down between them. Both keys are therefore set or
// released for each row, otherwise a D from an earlier row would leak into the next.
TEST_F(RobotTest, StickAndKeysSetTheRunSpeed) {
  struct Case {
    float power, valueX;
    bool a, d;
    float expected;
  };
  const Case cases[] = {
      {0.1f, 0.1f, false, false, 0},       // at the threshold the stick does nothing
      {0.11f, 0.11f, false, false, 0.55f}, // just above it, stick share times the run speed
      {1, -1, false, false, -5},
      {1, -1, false, true, 5},             // a key overrides the stick
      {0, 0, true, false, -5},
      {0, 0, true, true, 5},               // A and D together run right
  };
  for (const Case& c : cases) {
    VntJoyStick::powerL = c.power;
    VntJoyStick::valueL = {c.valueX, 0};
    c.a ? press(Key::A) : release(Key::A);
    c.d ? press(Key::D) : release(Key::D);
    step(4);
    EXPECT_FLOAT_EQ(robot->moveDir.x, c.expected) << "power " << c.power << " a " << c.a << " d " << c.d;
    EXPECT_NEAR(body().velocity().x, c.expected, 1e-4f);
  }
}

// The four pieces cover x from 2 to 10, 10 to 11, 11 to 12 and 12 to 28. Their tops all lie at y =
// 20: the deeper brick is centred at 19 with height 2, the others at 19.5 with height 1.
TEST_F(RobotTest, RunningOverTheSeamOfTwoPiecesOfGroundDoesNotSnag) {
  // Ground made of separate boxes meeting at one height (tile runs of
  // different depths, bricks laid in a floor).
  // Well above the fixture's own floor.
  ground({6, 19.5f}, {8, 1});
  ground({10.5f, 19.5f}, {1, 1}, "Brick");
  ground({11.5f, 19.0f}, {1, 2}, "Brick");
  ground({20, 19.5f}, {16, 1});
  robot->transform().setPosition({3, 20, 0});
  step(5);
  press(Key::D);
  run(2.5f);
  // At speed 5 for 2.5 s the robot covers 12.5 units, from 3 to 15.5, which takes it over all
  // three seams. The 1 unit of slack allows for the start of the run.
  EXPECT_GT(robot->transform().position().x, 3 + 5 * 2.5f - 1);
  EXPECT_NEAR(robot->transform().position().y, 20, 0.05f);
}

TEST_F(RobotTest, RunningLeftFlipsTheBodyAndFacing) {
  press(Key::A);
  step(3);
  EXPECT_EQ(robot->facingDir, -1);
  EXPECT_TRUE(robot->isFacingRight);  // the flag reads inverted: true while facing left
  EXPECT_NEAR(robot->robot->transform().eulerAngles().y, 180, 1e-3);
  release(Key::A);
  press(Key::D);
  step(3);
  EXPECT_EQ(robot->facingDir, 1);
  // The remainder makes a full turn of 360 count as 0.
  EXPECT_NEAR(std::fmod(robot->robot->transform().eulerAngles().y, 360.0f), 0, 1e-3);
}

TEST_F(RobotTest, HoldingJumpJumpsAgainOnLandingAndEveryJumpFlipsTheSwitch) {
  press(Key::J);
  std::vector<int> jumpFrames;
  // A jump changes the switch, so a changed value marks the frame of a jump without looking at
  // velocity.
  int phase = PlaneSwitch::switchID;
  float highest = 0;
  for (int f = 0; f < 200; ++f) {
    step();
    highest = std::max(highest, robot->transform().position().y);
    if (PlaneSwitch::switchID != phase) {
      phase = PlaneSwitch::switchID;
      jumpFrames.push_back(f);
    }
  }
  // With about 0.8 s, or 48 frames, between jumps, 200 frames leave room for more than the three
  // asked for.
  ASSERT_GE(jumpFrames.size(), 3u);
  EXPECT_EQ(jumpFrames.front(), 0);
  for (size_t i = 1; i < jumpFrames.size(); ++i) {
    // One jump per landing: the air time of a 15-unit jump, never the 0.1 s cool-down.
    float gap = static_cast<float>(jumpFrames[i] - jumpFrames[i - 1]) / 60.0f;
    EXPECT_NEAR(gap, 0.8f, 0.1f);
  }
  EXPECT_NEAR(highest, 2.87f, 0.15f);
}

TEST_F(RobotTest, EveryJumpKeyJumpsAndTheOthersDoNot) {
  const struct {
    Key key;
    bool jumps;
  } rows[] = {{Key::J, true}, {Key::Space, true}, {Key::W, true}, {Key::UpArrow, true},
              {Key::K, false}, {Key::S, false}, {Key::DownArrow, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(engine::keyName(r.key));
    // One second is longer than a jump's flight of about 0.8 s, so the previous key cannot affect
    // this one.
    run(1);  // on the ground, every cool-down over
    ASSERT_TRUE(robot->isOnGround);
    const int before = PlaneSwitch::switchID;
    press(r.key);
    step();
    release(r.key);
    EXPECT_EQ(PlaneSwitch::switchID != before, r.jumps);
    // Jump sets 15 upwards; comparing with 10 leaves room for what gravity takes away in the first
    // step.
    EXPECT_EQ(body().velocity().y > 10, r.jumps);
  }
}

// The pad plays the robot through the action map, and may come and go while
// the level runs.
TEST_F(RobotTest, APadPluggedInMidLevelRunsJumpsAttacksAndThrowsAndLetsGoWhenPulled) {
  engine::InputSystem& input = engine::InputSystem::current();
  run(0.5f);
  engine::Gamepad* pad = &input.addGamepad(11, "Pad");
  pad->queueAxis(engine::GamepadAxis::LeftX, 0.6f);
  step(2);
  EXPECT_NEAR(robot->moveDir.x, 0.6f * robot->speedMove, 0.05f) << "the stick runs as far as it is pushed";
  // The stick is centred first, so the speed that follows can only come from the d-pad.
  pad->queueAxis(engine::GamepadAxis::LeftX, 0);
  pad->queueButton(engine::GamepadButton::DpadLeft, true);
  step(2);
  EXPECT_FLOAT_EQ(robot->moveDir.x, -robot->speedMove) << "the d-pad runs at full speed";
  pad->queueButton(engine::GamepadButton::DpadLeft, false);
  step(2);
  EXPECT_FLOAT_EQ(robot->moveDir.x, 0);

  run(0.5f);
  const int before = PlaneSwitch::switchID;
  pad->queueButton(engine::GamepadButton::South, true);
  step();
  pad->queueButton(engine::GamepadButton::South, false);
  EXPECT_NE(PlaneSwitch::switchID, before) << "A jumps";
  run(1);

  auto* attacks = counter(GameEventRobotGame::OnAttackStart);
  pad->queueButton(engine::GamepadButton::West, true);
  // The button is held for less than the 0.3 s attack cool-down, so holding it cannot start a
  // second attack. The longer run after the release would reveal an extra one.
  run(0.25f);
  pad->queueButton(engine::GamepadButton::West, false);
  run(0.4f);
  EXPECT_EQ(attacks->count, 1) << "X attacks";

  for (engine::GamepadButton b : {engine::GamepadButton::North, engine::GamepadButton::East}) {
    // Refilled for each button, so a count of 0 shows that this button threw.
    GameData::bombCount = 1;
    pad->queueButton(b, true);
    step();
    pad->queueButton(b, false);
    EXPECT_EQ(GameData::bombCount, 0) << "Y and B throw a bomb";
    // Bombs share the 0.3 s cool-down with attacks; without this pause the second button would be
    // ignored.
    run(0.4f);
  }

  // Pulled out while running: the robot stops, and a new pad plays at once.
  pad->queueAxis(engine::GamepadAxis::LeftX, 1);
  step(2);
  EXPECT_FLOAT_EQ(robot->moveDir.x, robot->speedMove);
  // The stick is still fully pushed and no event centres it, so the stop has to come from the
  // removal itself.
  input.removeGamepad(11);
  step(2);
  EXPECT_FLOAT_EQ(robot->moveDir.x, 0);
  pad = &input.addGamepad(12, "Other pad");
  pad->queueButton(engine::GamepadButton::DpadRight, true);
  step(2);
  EXPECT_FLOAT_EQ(robot->moveDir.x, robot->speedMove);
}

TEST_F(RobotTest, ARunningJumpCoversTheLengthTheLevelDesignersAreToldOf) {
  press(Key::D);
  run(0.3f);
  const float takeOff = robot->transform().position().x;
  robot->Jump();
  int frames = 0;
  // isOnGround comes from the last probe and still holds right after take-off. Without these steps
  // the loop would end at once; they are added back to the flight time below.
  step(3);
  while (!robot->isOnGround && frames < 200) {
    step();
    ++frames;
  }
  const float length = robot->transform().position().x - takeOff;
  // A flight of 0.8 s at speed 5 gives 4 units.
  EXPECT_NEAR(length, 4.0f, 0.35f);                          // docs/LEVELS.md
  EXPECT_NEAR(static_cast<float>(frames + 3) / 60.0f, 0.8f, 0.07f);
}

TEST_F(RobotTest, JumpNeedsGroundAndItsCoolDown) {
  robot->Jump();
  // Read before any step, so this is the launch speed before gravity has acted.
  EXPECT_FLOAT_EQ(body().velocity().y, 15);
  EXPECT_EQ(PlaneSwitch::switchID, 2);
  robot->Jump();  // still on the ground by the last probe, but cooling down
  EXPECT_EQ(PlaneSwitch::switchID, 2);
  // The 0.1 s cool-down is over by now but the 0.8 s flight is not, so only the missing ground can
  // refuse the next jump.
  run(0.3f);
  robot->Jump();  // in the air now
  EXPECT_EQ(PlaneSwitch::switchID, 2);
}

TEST_F(RobotTest, FireHasACoolDownAndLaunchesOnTheSwingFrame) {
  auto* attacks = counter(GameEventRobotGame::OnAttackStart);
  robot->Fire();
  run(0.2f);
  robot->Fire();  // within 0.3 s: ignored
  run(0.3f);
  EXPECT_EQ(attacks->count, 1);
  // The sender is the animation event object: the launch comes from the swing reaching its frame,
  // not from the Fire call.
  EXPECT_EQ(attacks->lastSender, robot->animEvent.get());
  robot->Fire();
  run(0.3f);
  EXPECT_EQ(attacks->count, 2);
}

TEST_F(RobotTest, BombWithoutBombsDoesNothingAtAll) {
  GameData::bombCount = 0;
  robot->Bomb();
  // Checked before any step, while a trigger set by the call would still be there to see.
  EXPECT_FALSE(robot->animator->isTriggerSet("isAttacking"));
  EXPECT_FLOAT_EQ(robot->shootTimeJS, 0);
  EXPECT_FALSE(robot->isBombThrow);
  step(10);
  EXPECT_EQ(active("Bomb"), 0);
}

TEST_F(RobotTest, BombAndAttackShareOneCoolDown) {
  // Two bombs, so that the second throw is refused by the cool-down and not by an empty stock.
  GameData::bombCount = 2;
  auto* refresh = counter(GameEvent::OnUpdateUI);
  robot->Bomb();
  EXPECT_EQ(GameData::bombCount, 1);
  EXPECT_EQ(refresh->count, 1);
  robot->Fire();
  robot->Bomb();
  EXPECT_EQ(GameData::bombCount, 1);
  // No step has run since Bomb was called, so the bomb must already exist and still carry its
  // launch velocity.
  GameObject* bomb = nullptr;
  for (GameObject* go : liveObjects())
    if (go->name() == "Bomb" && go->activeInHierarchy()) bomb = go;
  ASSERT_NE(bomb, nullptr);
  EXPECT_FLOAT_EQ(bomb->getComponent<engine::Rigidbody2D>()->velocity().x, 15);
  EXPECT_FLOAT_EQ(bomb->getComponent<engine::Rigidbody2D>()->velocity().y, 10);
}

TEST_F(RobotTest, OneBoomerangAtATimeAndABombThrowMakesOnlyAnArmWave) {
  robot->Fire();
  run(0.15f);
  EXPECT_EQ(active("ArmWaveAttack"), 1);
  EXPECT_EQ(active("Boomerang"), 1);
  EXPECT_TRUE(robot->isBoomerangAttacking);

  // Together with the 0.15 s above this passes the 0.3 s cool-down. The attack is accepted, and
  // only the boomerang still in flight holds back a second one.
  run(0.2f);
  robot->Fire();  // the boomerang is still out: an arm wave only
  run(0.15f);
  EXPECT_EQ(active("Boomerang"), 1);

  // Wait for it to come home.
  for (int i = 0; i < 300 && robot->isBoomerangAttacking; ++i) step();
  ASSERT_FALSE(robot->isBoomerangAttacking);
  EXPECT_EQ(active("Boomerang"), 0);

  GameData::bombCount = 1;
  run(0.5f);
  robot->Bomb();
  run(0.15f);
  EXPECT_EQ(active("Boomerang"), 0);
  EXPECT_FALSE(robot->isBombThrow);  // cleared by the attack frame
  run(0.3f);
  robot->Fire();  // the next attack throws a boomerang again
  run(0.15f);
  EXPECT_EQ(active("Boomerang"), 1);
}

TEST_F(RobotTest, HitsWithinTheInvulnerableTimeCountOnce) {
  struct Case {
    float gap;
    int hp;
  };
  // The invulnerable time lies between the two gaps. Starting from 5, hits 0.5 s apart cost one
  // point and leave 4, while hits 0.7 s apart both count and leave 3.
  for (const Case c : {Case{0.5f, 4}, Case{0.7f, 3}}) {
    robot->init();
    // Cleared by hand so that the first hit of the second row is not swallowed by the timer of the
    // row before.
    robot->hittedTimeJS = 0;
    robot->hited();
    run(c.gap);
    robot->hited();
    EXPECT_EQ(robot->HP, c.hp) << "hits " << c.gap << " s apart";
    run(1);
  }
}

TEST_F(RobotTest, HPStopsAtZeroAndTheLockKeepsItButStillBlinksAndTells) {
  auto* hits = counter(GameEvent::OnPlayerHited);
  robot->HP = 1;
  // At 0.7 s apart all three hits count. HP goes from 1 to 0 and stays there, yet the event is
  // still raised three times.
  for (int i = 0; i < 3; ++i) {
    robot->hited();
    run(0.7f);
  }
  EXPECT_EQ(robot->HP, 0);
  EXPECT_EQ(hits->count, 3);

  auto* debug = object("GameDebug")->addComponent<GameDebug>();
  debug->playerHPLock = true;
  // The debug object needs a frame to become the shared instance; a hit before that would not see
  // the lock.
  step();
  ASSERT_EQ(GameDebug::instance.get(), debug);
  robot->HP = 3;
  robot->hited();
  EXPECT_EQ(robot->HP, 3);
  EXPECT_EQ(hits->count, 4);
  EXPECT_TRUE(robot->getComponent<SpriteRenderersTwinkle>()->isTwinkling);
}

TEST_F(RobotTest, GoldTouchedTwiceInOneFrameCountsOnce) {
  auto* gold = counter(GameEvent::OnPlayerGotGold);
  GameObject* coin = spawn("Gold", {5, 0.5f, 0});
  auto* trigger = coin->getComponent<engine::Collider2D>();
  // Calling the handler twice with no step between stands for two contacts in one frame. The coin
  // is switched off by the first call, before the frame ends.
  robot->OnTriggerEnter2D(*trigger);
  robot->OnTriggerEnter2D(*trigger);
  EXPECT_EQ(gold->count, 1);
  EXPECT_FALSE(coin->activeSelf());
  step();
  EXPECT_EQ(gold->count, 1);
}

TEST_F(RobotTest, RunningIntoGoldPicksItUp) {
  auto* gold = counter(GameEvent::OnPlayerGotGold);
  // A Ref turns empty when its object is destroyed, which a plain pointer could not show.
  engine::Ref<GameObject> coin = spawn("Gold", {3, 0.5f, 0});
  press(Key::D);
  run(1);
  EXPECT_EQ(gold->count, 1);
  EXPECT_FALSE(coin);
}

TEST_F(RobotTest, SpringPutsTheRobotOnItsBaseAndLocksOut) {
  GameObject* spring = spawn("Spring", {4, 0, 0});
  step();
  auto* trigger = spring->getComponent<engine::Collider2D>();
  // Placed off the spring's base on both axes, so the exact 4 and 0 below prove that the robot was
  // moved there.
  robot->transform().setPosition({4.2f, 0.3f, 0});
  robot->OnTriggerEnter2D(*trigger);
  EXPECT_EQ(robot->transform().position().x, 4);
  EXPECT_EQ(robot->transform().position().y, 0);
  EXPECT_FLOAT_EQ(body().velocity().y, 26);
  EXPECT_FLOAT_EQ(body().velocity().x, 0);
  EXPECT_TRUE(spring->getComponent<Spring>()->anim->isTriggerSet("Play"));

  // Velocity and position are changed so that a second launch would be visible: it would put back
  // 26 and x = 4.
  body().setVelocity({0, 3});
  robot->transform().setPosition({4.1f, 1, 0});
  step(5);  // within 0.3 s: a second touch does nothing
  robot->OnTriggerEnter2D(*trigger);
  EXPECT_NE(body().velocity().y, 26);
  EXPECT_NE(robot->transform().position().x, 4);
}

TEST_F(RobotTest, ASpringOf26LiftsAboutEightAndAHalfUnits) {
  spawn("Spring", {3, 0, 0});
  press(Key::D);
  float highest = 0;
  for (int f = 0; f < 120; ++f) {
    step();
    // Letting go just past the spring at x = 3 ends the run while the robot is still rising.
    if (robot->transform().position().x > 3.5f) release(Key::D);
    highest = std::max(highest, robot->transform().position().y);
  }
  EXPECT_NEAR(highest, 8.6f, 0.3f);
}

TEST_F(RobotTest, StickUpOrDownMovesTheCameraTargetStraightOnlyAndSideResetsIt) {
  GameObject* target = object("target");
  robot->playerTarget = target;
  const float up = engine::mathf::PI / 2;
  stick(1, up);
  run(1);
  EXPECT_GE(robot->yFixPlayerTarget.y, 4.5f);
  // The offset grows by 6 units per second and stops once it has reached 4.5, so it can overshoot
  // by at most one frame's growth, 0.1.
  EXPECT_LT(robot->yFixPlayerTarget.y, 4.5f + 6.0f / 60.0f + 1e-4f);
  EXPECT_NEAR(target->transform().position().y, robot->transform().position().y + robot->yFixPlayerTarget.y, 1e-4);

  stick(1, up - 0.25f);  // within 0.3 rad of straight up: keeps its offset
  step();
  EXPECT_GE(robot->yFixPlayerTarget.y, 4.5f);
  stick(1, engine::mathf::PI / 4);  // 45 degrees: back to 0 at once
  step();
  EXPECT_EQ(robot->yFixPlayerTarget.y, 0);

  stick(0.6f, -up);
  run(0.5f);
  // Half a second at 6 per second gives -3; the tolerance is just over one frame of movement.
  EXPECT_NEAR(robot->yFixPlayerTarget.y, -3, 0.11f);
  stick(0.4f, -up);  // too weak
  step();
  EXPECT_EQ(robot->yFixPlayerTarget.y, 0);
}

TEST_F(RobotTest, PausedTheRobotStillFallsButNeitherInputNorCoolDownsRun) {
  // Falling no faster than 10 for 0.5 s covers at most 5 units, so from 6 the robot is still in
  // the air when its fall speed is checked.
  robot->transform().setPosition({0, 6, 0});
  robot->Fire();
  const float coolDown = robot->shootTimeJS;
  GameData::pause = true;
  press(Key::D);
  run(0.5f);
  EXPECT_LT(robot->transform().position().y, 5.5f);
  EXPECT_NEAR(robot->transform().position().x, 0, 1e-4);
  EXPECT_FLOAT_EQ(robot->shootTimeJS, coolDown);
  EXPECT_FLOAT_EQ(robot->v.y, -10);  // the fall speed limit holds at every step
}

}  // namespace
}  // namespace stage_test
