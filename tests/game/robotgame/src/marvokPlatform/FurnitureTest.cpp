// Moving and switch platforms.
#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/robotgame/src/marvokPlatform/PlayerRobot.hpp"
#include "game/robotgame/src/marvokPlatform/platform/PlaneMove.hpp"
#include "game/robotgame/src/marvokPlatform/platform/PlaneSwitch.hpp"
#include "tests/game/robotgame/src/marvokPlatform/StageTest.hpp"

namespace stage_test {
namespace {

using engine::GameObject;

// Steps the stage frame by frame and reads back how moving and switch platforms behave, alone or
// with a robot on top. platform() hands a PlaneMove its two markers before the first step, since
// they are gone soon after it. A rest shows as timeMoveJS above zero, so the tests that count
// arrivals look for the frame where that begins. Switch platforms have no markers and follow one
// phase shared through PlaneSwitch.
class FurnitureTest : public StageTest {
 protected:
  PlaneMove* platform(engine::Vector2 from, engine::Vector2 to) {
    GameObject* start = object("start");
    start->transform().setPosition(from);
    GameObject* end = object("end");
    end->transform().setPosition(to);
    GameObject* go = spawn("PlaneMove", from);
    auto* p = go->getComponent<PlaneMove>();
    p->startPointGameObject = start;
    p->endPointGameObject = end;
    return p;
  }
};

// At 1.5 units a second, 3 units take 2 s; half a second of rest and the way back make 2.5 s.
// Arrivals fall near 2, 4.5 and 7 s, so 8 s of play hold three.
TEST_F(FurnitureTest, APlatformTakesTwoSecondsForThreeUnitsAndRestsHalfASecondAtEachEnd) {
  PlaneMove* p = platform({0, 0}, {3, 0});
  std::vector<float> arrivals;  // times at which it came to rest
  bool resting = false;
  for (int f = 1; f <= 60 * 8; ++f) {
    step();
    const bool now = p->timeMoveJS > 0;
    if (now && !resting) arrivals.push_back(static_cast<float>(f) / 60.0f);
    resting = now;
  }
  ASSERT_GE(arrivals.size(), 3u);
  EXPECT_NEAR(arrivals[0], 2.0f, 0.05f);
  EXPECT_NEAR(arrivals[1] - arrivals[0], 2.5f, 0.05f);  // a rest and the way back
  EXPECT_NEAR(arrivals[2] - arrivals[1], 2.5f, 0.05f);
  EXPECT_EQ(p->minDistanceTarget, 0.02f);
}

TEST_F(FurnitureTest, APlatformArrivesExactlyAtItsEndsAndItsMarkersGo) {
  PlaneMove* p = platform({1, 1}, {1, 4});
  engine::Ref<GameObject> marker = p->startPointGameObject;
  step();
  step();
  EXPECT_FALSE(marker);
  while (p->timeMoveJS <= 0) step();
  // Compared exactly, because being within minDistanceTarget of the end is not enough. The target
  // has already turned back to the start while the platform rests.
  EXPECT_EQ(p->transform().position(), (engine::Vector3{1, 4, 0}));
  EXPECT_EQ(p->rb->velocity().y, 0);
  EXPECT_EQ(p->targetPoint, (engine::Vector3{1, 1, 0}));
}

TEST_F(FurnitureTest, AFastPlatformStillComesToRestAtItsEnd) {
  PlaneMove* p = platform({0, 0}, {3, 0});
  p->speedMove = 7;  // more than one arrival window per physics step
  run(1);
  // The leg takes 3 / 7 = 0.43 s and the rest 0.5 s, so after 1 s the platform may already be on
  // its way back with timeMoveJS run out. A target at x 0 then tells that it arrived.
  EXPECT_GT(p->timeMoveJS + (p->targetPoint.x == 0 ? 1 : 0), 0);
  EXPECT_EQ(p->targetPoint, (engine::Vector3{0, 0, 0}));
}

TEST_F(FurnitureTest, MarkersInOnePlaceMeanRestingAgainAndAgain) {
  PlaneMove* p = platform({2, 2}, {2, 2});
  int rests = 0;
  bool resting = false;
  for (int f = 0; f < 60 * 3; ++f) {
    step();
    const bool now = p->timeMoveJS > 0;
    if (now && !resting) ++rests;
    resting = now;
  }
  EXPECT_EQ(p->transform().position(), (engine::Vector3{2, 2, 0}));
  // Half a second per rest gives about six in 3 s; five leaves room for the frames between them.
  EXPECT_GE(rests, 5);
}

TEST_F(FurnitureTest, ARobotOnAPlatformRidesWithIt) {
  makePool();
  PlaneMove* p = platform({0, 0}, {6, 0});
  PlayerRobot* robot = makeRobot({0, 0.25f, 0});
  // After 1.5 s the platform has gone 2.25 of its 6 units, so it is still moving when its velocity
  // is read.
  run(1.5f);
  EXPECT_TRUE(robot->isOnPlaneMove);
  EXPECT_TRUE(robot->isOnGround);
  EXPECT_NEAR(robot->planeMoveVelocity.x, 1.5f, 1e-3);
  EXPECT_NEAR(robot->transform().position().x, p->transform().position().x, 0.1f);
}

// A rising platform's speed is added to the robot's own every physics step,
// so the robot hops on it a little; it must still ride it and not be thrown off.
TEST_F(FurnitureTest, ARobotOnARisingPlatformRidesItUp) {
  makePool();
  PlaneMove* p = platform({0, 0}, {0, 5});
  PlayerRobot* robot = makeRobot({0, 0.25f, 0});
  float worst = 0;
  // These 2.5 s cover 3.75 of the 5 units, so the platform rises throughout. 0.22 is the robot's
  // height above it when standing.
  for (int f = 0; f < 150; ++f) {
    step();
    worst = std::max(worst, robot->transform().position().y - (p->transform().position().y + 0.22f));
  }
  EXPECT_LT(worst, 0.6f);
  run(2);  // over the top, resting and on its way down again
  EXPECT_NEAR(robot->transform().position().y, p->transform().position().y + 0.22f, 0.1f);
  EXPECT_TRUE(robot->isOnPlaneMove);
}

TEST_F(FurnitureTest, SwitchPlatformsFollowThePhaseEveryJumpFlips) {
  GameObject* one = spawn("PlaneSwitch", {0, 0, 0});
  GameObject* two = spawn("PlaneSwitchB", {4, 0, 0});
  auto outline = [](GameObject* go) { return go->findChild("outline")->activeSelf(); };
  auto solid = [](GameObject* go) { return !go->getComponent<engine::BoxCollider2D>()->isTrigger(); };
  step();
  EXPECT_TRUE(solid(one));
  EXPECT_FALSE(outline(one));
  EXPECT_FALSE(solid(two));  // passable from the start, drawn as its outline
  EXPECT_TRUE(outline(two));
  EXPECT_FALSE(two->getComponent<engine::SpriteRenderer>()->enabled());

  PlaneSwitch::Switch();
  step();
  EXPECT_FALSE(solid(one));
  EXPECT_TRUE(solid(two));
  EXPECT_TRUE(two->getComponent<engine::SpriteRenderer>()->enabled());
  PlaneSwitch::Switch();
  step();
  EXPECT_TRUE(solid(one));
  EXPECT_FALSE(solid(two));
  EXPECT_EQ(PlaneSwitch::switchID, 1);
}

TEST_F(FurnitureTest, ASwitchPlatformLeftAsTheSceneMadeItUntilItsFirstChange) {
  // Already solid in its own phase: no transition, so the scene's look stays.
  GameObject* go = spawn("PlaneSwitch", {0, 0, 0});
  // Set against what a solid platform normally shows, so that a platform applying its look without
  // a phase change would switch it off and be noticed.
  go->findChild("outline")->setActive(true);
  step(3);
  EXPECT_TRUE(go->findChild("outline")->activeSelf());
}

}  // namespace
}  // namespace stage_test
