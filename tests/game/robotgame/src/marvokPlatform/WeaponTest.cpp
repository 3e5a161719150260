// The arm swing, the boomerang, the follow camera, the background and the
// fall guard.
#include <cmath>

#include "engine/core/Camera.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/robotgame/src/marvokPlatform/PlayerRobot.hpp"
#include "game/robotgame/src/marvokPlatform/stage/ParallaxBackground.hpp"
#include "game/robotgame/src/marvokPlatform/stage/PlatformLevelInfo.hpp"
#include "game/robotgame/src/marvokPlatform/stage/RobotFallGuard.hpp"
#include "game/robotgame/src/marvokPlatform/stage/StageFollowCamera.hpp"
#include "game/vantrel/behaviours2D/attack/ArmWaveAttack.hpp"
#include "game/vantrel/behaviours2D/attack/Boomerang.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "tests/game/robotgame/src/marvokPlatform/StageTest.hpp"

namespace stage_test {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Adds the object pool to the stage world before each test. The weapons are taken from it with
// spawn and end by going inactive, so the tests can go on reading them after their last frame.
class WeaponTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    makePool();
  }
};

// One wave goes right from x 1 and one left from x 5, so the same slide of 1.2 must end at 2.2 and
// at 3.8.
TEST_F(WeaponTest, AnArmWaveSlidesOnePointTwoForwardAndGoesBackToThePool) {
  GameObject* right = spawn("ArmWaveAttack", {1, 1, 0});
  right->getComponent<ArmWaveAttack>()->Init(1);
  GameObject* left = spawn("ArmWaveAttack", {5, 1, 0});
  left->getComponent<ArmWaveAttack>()->Init(-1);
  // Stops just short of the swing's end. Two more frames must carry it over, which pins the
  // duration to about 0.4 s from both sides.
  run(0.39f);
  EXPECT_TRUE(right->activeInHierarchy());
  step(2);
  EXPECT_FLOAT_EQ(right->transform().position().x, 2.2f);
  EXPECT_FLOAT_EQ(left->transform().position().x, 3.8f);
  EXPECT_FALSE(right->activeInHierarchy());  // its swing's last frame gave it back
}

TEST_F(WeaponTest, ABoomerangThrownLeftGoesOutFourAndAHalfAndHomesOnTheMuzzle) {
  auto* ends = counter(GameEventRobotGame::OnBoomerangEnd);
  GameObject* muzzle = object("muzzle");
  muzzle->transform().setPosition({10, 2});
  GameObject* go = spawn("Boomerang", {10, 2, 0});
  auto* b = go->getComponent<Boomerang>();
  b->Init(muzzle, -1);
  EXPECT_FLOAT_EQ(b->targetX, 5.5f);
  // Starts beyond any x on the path, so the first frame replaces it.
  float leftmost = 100;
  float lastHeading = 0;
  float largestTurn = 0;
  bool homing = false;
  // The frame cap keeps a boomerang that never comes home from hanging the test; the check on
  // activeInHierarchy below then fails instead.
  for (int f = 0; f < 300 && go->activeInHierarchy(); ++f) {
    step();
    leftmost = std::min(leftmost, go->transform().position().x);
    // Mode 2 is the way home. Its first frame just records a heading, because a turn needs two of
    // them.
    if (b->mode == 2) {
      if (homing) {
        // Wraps the change of heading into -180 to 180 before taking its size. From 350 to 10
        // degrees: 10 - 350 + 540 = 200, less 180 is a turn of 20, not 340.
        float turn = std::fabs(std::fmod(b->rotation - lastHeading + 540.0f, 360.0f) - 180.0f);
        largestTurn = std::max(largestTurn, turn);
      }
      homing = true;
      lastHeading = b->rotation;
    }
  }
  EXPECT_NEAR(leftmost, 5.5f, 0.01f);
  // The turn in one frame is capped at 50 degrees, with a little slack for float rounding. The
  // lower bound of 10 shows that it did turn, since a straight flight would pass the cap
  // unnoticed.
  EXPECT_LE(largestTurn, 50.0f + 1e-3f);
  EXPECT_GT(largestTurn, 10.0f);
  // The end is announced once, by the component itself, and the mode is back at 0, ready for the
  // pool to hand the object out again.
  EXPECT_EQ(ends->count, 1);
  EXPECT_EQ(ends->lastSender, b);
  EXPECT_FALSE(go->activeInHierarchy());
  EXPECT_EQ(b->mode, 0);
}

TEST_F(WeaponTest, ABoomerangFollowsAMuzzleThatMoves) {
  GameObject* muzzle = object("muzzle");
  GameObject* go = spawn("Boomerang", {0, 0, 0});
  auto* b = go->getComponent<Boomerang>();
  b->Init(muzzle, 1);
  Vector3 lastSeen;
  for (int f = 0; f < 600 && go->activeInHierarchy(); ++f) {
    // Two units a second at 60 frames a second. The muzzle moves before the step, so the boomerang
    // steers by this frame's position.
    muzzle->transform().setPosition({-2.0f * static_cast<float>(f) / 60.0f, 0});  // the robot runs off left
    step();
    lastSeen = go->transform().position();
  }
  EXPECT_FALSE(go->activeInHierarchy());
  // Home is half a unit above the muzzle. By the end it lies left of x -1.5, so a boomerang that
  // returned to the place of the throw would miss the 0.6 limit.
  const Vector3 home = muzzle->transform().position() + Vector3{0, 0.5f, 0};
  EXPECT_LT(Vector3::distance(lastSeen, home), 0.6f);
  EXPECT_LT(home.x, -1.5f);  // it went home to where the muzzle had got to
}

TEST_F(WeaponTest, TheCameraStaysInsideTheLevelAndCentresALevelSmallerThanTheView) {
  const engine::Rect level{0, 0, 60, 20};
  struct Case {
    Vector2 want, got;
  };
  // With a view of half size 10 x 5 in a level of 60 x 20, the centre may range over x 10 to 50
  // and y 5 to 15. The cases lie below, inside and above that range.
  for (const Case c : {Case{{0, 0}, {10, 5}}, Case{{30, 9}, {30, 9}}, Case{{70, 30}, {50, 15}}}) {
    Vector2 v = StageFollowCamera::clampToBounds(c.want, level, 10, 5);
    EXPECT_EQ(v, c.got) << c.want.x << "," << c.want.y;
  }
  // A level 12 wide under a view 20 wide would give the range 10 to 2, which is empty, so the
  // middle of the level, (6, 3), is taken.
  Vector2 small = StageFollowCamera::clampToBounds({3, 3}, {0, 0, 12, 6}, 10, 5);
  EXPECT_EQ(small, (Vector2{6, 3}));
}

TEST_F(WeaponTest, TheCameraJumpsToItsTargetFirstThenEasesAfterIt) {
  GameObject* level = object("level");
  level->addComponent<PlatformLevelInfo>()->bounds = {0, 0, 200, 20};
  GameObject* target = object("target");
  target->transform().setPosition({40, 3});
  GameObject* camObject = object("camera");
  auto* cam = camObject->addComponent<engine::Camera>();
  cam->orthographicSize = 5;
  auto* follow = camObject->addComponent<StageFollowCamera>();
  follow->target = target;
  step();
  EXPECT_NEAR(camObject->transform().position().x, 40, 1e-3);
  EXPECT_NEAR(camObject->transform().position().y, 5, 1e-3);  // held up by the level's floor
  target->transform().setPosition({44, 3});
  // One frame after a short move the camera must be strictly between the old and the new place:
  // neither stuck nor jumping.
  step();
  const float x = camObject->transform().position().x;
  EXPECT_GT(x, 40);
  EXPECT_LT(x, 44);
  run(3);
  EXPECT_NEAR(camObject->transform().position().x, 44, 0.05f);
  target->transform().setPosition({120, 3});  // put back far away: no long sweep
  step();
  EXPECT_NEAR(camObject->transform().position().x, 120, 1e-3);
}

TEST_F(WeaponTest, BackgroundLayersRepeatAndFollowTheCameraByTheirShare) {
  for (float camX : {0.0f, 7.3f, 123.0f, -40.0f}) {
    const float near = ParallaxBackground::layerX(camX, 0.5f, 10);
    EXPECT_LE(std::fabs(near - camX), 10.0f);  // always within one repeat of the view
    const float later = ParallaxBackground::layerX(camX + 0.1f, 0.5f, 10);
    // The layer may jump by a whole repeat of 10 between the two readings. Adding 15, taking the
    // rest by 10 and subtracting 5 removes it: 0.05 stays 0.05, and -9.95 becomes 0.05 too.
    const float moved = std::fmod(later - near + 15.0f, 10.0f) - 5.0f;
    EXPECT_NEAR(moved, 0.05f, 1e-3) << camX;  // half of the camera's motion
  }
  EXPECT_EQ(ParallaxBackground::picture("", "sky"), "stage/bg/sky");
  EXPECT_EQ(ParallaxBackground::picture("snow", "trees"), "stage/bg/snow/trees");
}

TEST_F(WeaponTest, AFallIntoAPitCostsAHeartAndPutsTheRobotBackOnFirmGround) {
  GameObject* level = object("level");
  auto* info = level->addComponent<PlatformLevelInfo>();
  info->bounds = {0, 0, 40, 12};
  info->playerStart = {1, 1};
  // Ground from x 0 to 6 with its top at y 1, where the robot's feet are put. Beyond x 6 there is
  // nothing to land on.
  ground({3, 0.5f}, {6, 1});
  PlayerRobot* robot = makeRobot({3, 1, 0});
  run(0.3f);
  ASSERT_TRUE(robot->getComponent<RobotFallGuard>()->hasSafe);
  robot->transform().setPosition({20, 1});  // over a pit
  run(2);
  EXPECT_EQ(robot->HP, 4);
  // Back at x 3, where it last stood, and not at the level's start at x 1.
  EXPECT_NEAR(robot->transform().position().x, 3, 0.01f);
  EXPECT_GE(robot->transform().position().y, 0.9f);
}

TEST_F(WeaponTest, AFallSoonAfterAHitStillCostsAHeart) {
  GameObject* level = object("level");
  auto* info = level->addComponent<PlatformLevelInfo>();
  info->bounds = {0, 0, 40, 12};
  info->playerStart = {1, 1};
  ground({3, 0.5f}, {6, 1});
  // After the hit the robot is invulnerable for 0.6 s; that must not forgive a fall.
  for (float since : {0.0f, 0.3f, 0.5f, 0.7f}) {
    SCOPED_TRACE(since);
    PlayerRobot* robot = makeRobot({3, 1, 0});
    run(0.3f);
    robot->hited();
    ASSERT_EQ(robot->HP, 4);
    run(since);
    robot->transform().setPosition({20, -1.8f});  // just above the line of a fall, over a pit
    run(0.3f);
    // One heart for the hit and one for the fall.
    EXPECT_EQ(robot->HP, 3);
    EXPECT_NEAR(robot->transform().position().x, 3, 0.01f);
    // Each delay gets a new robot, so neither lost hearts nor a remaining invulnerable time reach
    // the next round.
    engine::Destroy(&robot->gameObject());
    step();
  }
}

}  // namespace
}  // namespace stage_test
