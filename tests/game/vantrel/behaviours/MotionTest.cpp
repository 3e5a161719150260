/*
 * Checks three behaviours that move or hide objects over time: a bobbing motion, a delayed
 * self-hiding and a scrolling background. Each test builds its objects, steps the world at a fixed
 * 0.02 s and compares positions or active states with values worked out from speed times time.
 * GameData::pause is the switch shared by them all: while it is set, frames pass but the
 * behaviours must stand still. The scrolling tests have their own fixture, which builds a scroller
 * with its two end points and lets each test add pieces to the list.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Asset.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Transform.hpp"
#include "game/vantrel/behaviours/MoveUPDown.hpp"
#include "game/vantrel/behaviours/UnActiveGameObject.hpp"
#include "game/vantrel/behaviours2D/BackGroundRollLoop.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;

// Seconds per frame. The background's 3 units a second thus become 0.06 units a frame, the figure
// behind the scroll positions below.
constexpr float kMotionDt = 0.02f;

class MotionTest : public kit_test::KitTest {};

TEST_F(MotionTest, BobbingSwingsAboutTheStartHeightAndFreezesWhilePaused) {
  GameObject* coin = object("Coin");
  coin->transform().setLocalPosition({2, 1, 0});
  auto* bob = coin->addComponent<MoveUPDown>();
  bob->speed = 40;  // the scene's values give way to the kit's
  bob->fw = 3;
  // The first frame replaces the speed and amplitude set above and records the start position,
  // which the swing is measured from.
  step(1, kMotionDt);
  EXPECT_EQ(bob->speed, 5);
  EXPECT_FLOAT_EQ(bob->fw, 0.15f);
  EXPECT_EQ(bob->_posOld, (Vector3{2, 1, 0}));

  step(9, kMotionDt);
  float angle = bob->angle;
  // Ten frames of 0.02 s at speed 5 make an angle of 1.0 radian, so the height is 1 + cos(1.0) *
  // 0.15, about 1.081.
  EXPECT_NEAR(angle, 5 * 10 * kMotionDt, 1e-4);  // it moves in its first frame too
  EXPECT_NEAR(coin->transform().localPosition().y, 1 + std::cos(angle) * 0.15f, 1e-5);
  EXPECT_EQ(coin->transform().localPosition().x, 2);

  GameData::pause = true;
  Vector3 held = coin->transform().localPosition();
  step(30, kMotionDt);
  EXPECT_EQ(coin->transform().localPosition(), held);
  EXPECT_EQ(bob->angle, angle);
  GameData::pause = false;
  // The angle grows by one frame's 0.1 radian, so the 30 paused frames are neither counted nor
  // caught up.
  step(1, kMotionDt);
  EXPECT_NEAR(bob->angle, angle + 5 * kMotionDt, 1e-5);  // the same phase, one frame on

  // 200 frames add 20 radians, a little over three full turns, so the angle has to wrap to stay
  // below two pi.
  step(200, kMotionDt);  // many periods: the angle wraps and the swing stays within its amplitude
  EXPECT_LE(bob->angle, 6.2831855f);
  EXPECT_GE(bob->angle, 0);
  EXPECT_NEAR(coin->transform().localPosition().y, 1 + std::cos(bob->angle) * 0.15f, 1e-5);
}

TEST_F(MotionTest, SelfHidingWaitsForItsDelayInUnpausedTime) {
  GameObject* now = object("Now");
  now->addComponent<UnActiveGameObject>();  // a delay of 0 hides it at its first activation
  GameObject* later = object("Later");
  auto* hide = later->addComponent<UnActiveGameObject>();
  hide->timeDelay = 0.5f;
  step(1, kMotionDt);
  EXPECT_FALSE(now->activeSelf());
  EXPECT_TRUE(later->activeSelf());

  step(10, kMotionDt);
  GameData::pause = true;  // paused frames do not count
  step(50, kMotionDt);
  EXPECT_TRUE(later->activeSelf());
  GameData::pause = false;
  // 11 frames before the pause and 12 after it make at most 0.46 s, short of the 0.5 s delay; the
  // three frames that follow take it past. Counting the 50 paused frames would have hidden the
  // object long before.
  step(12, kMotionDt);
  EXPECT_TRUE(later->activeSelf());
  step(3, kMotionDt);
  EXPECT_FALSE(later->activeSelf());

  // The delay is used up: shown again, it hides at its next unpaused frame.
  later->setActive(true);
  GameData::pause = true;
  step(5, kMotionDt);
  EXPECT_TRUE(later->activeSelf());
  GameData::pause = false;
  step(1, kMotionDt);
  EXPECT_FALSE(later->activeSelf());
}

class ScrollTest : public kit_test::KitTest {
 protected:
  // The base class goes first, then the list of roots already in place is read back and extended,
  // so the other content stays reachable beside the test's own data folder.
  void configureWorld() override {
    KitTest::configureWorld();
    std::vector<std::string> roots = engine::Resources::roots();
    roots.insert(roots.begin(), GRENDIVAR_SOURCE_DIR "/tests/game/vantrel/behaviours/data");
    engine::Resources::setRoots(roots);
  }
  // Both points are children of the scroller like the pieces, so their local positions can be
  // compared directly with the pieces' local x. Each test moves them where its mode needs them.
  void SetUp() override {
    KitTest::SetUp();
    scroller = object("Background");
    loop = scroller->addComponent<BackGroundRollLoop>();
    start = object("Start", &scroller->transform());
    end = object("End", &scroller->transform());
    loop->StartPoint = &start->transform();
    loop->EndPoint = &end->transform();
  }
  // Appends a piece at the end of the scroller's list, so a test must add its pieces from left to
  // right for the tail to be the rightmost one. The y of 2 and z of 1 differ from zero to show
  // whether a wrap keeps them.
  GameObject* piece(const char* sprite, float x) {
    GameObject* go = object(sprite, &scroller->transform());
    go->addComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::load(std::string("bg/") + sprite);
    go->transform().setLocalPosition({x, 2, 1});
    loop->listBackGround.push_back(go);
    return go;
  }
  // Looks a piece up by its place in the list, not by identity: once a piece has wrapped, x(0)
  // belongs to the new front.
  float x(size_t i) const { return loop->listBackGround[i]->transform().localPosition().x; }
  GameObject *scroller = nullptr, *start = nullptr, *end = nullptr;
  BackGroundRollLoop* loop = nullptr;
};

TEST_F(ScrollTest, TailAfterKeepsThreeWidePiecesTenPointTwoThreeApartAsTheyWrap) {
  loop->loopType = BackGroundRollLoopType::TailAfter;
  // A piece 10.24 units wide overlaps its neighbour by 0.01, which gives the spacing of 10.23.
  end->transform().setLocalPosition({-10.24f, 0, 0});
  GameObject* first = piece("wide1024", 0);
  piece("wide1024", 10.23f);
  piece("wide1024", 20.46f);
  int wraps = 0;
  for (int f = 0; f < 1000; ++f) {  // 20 s at 3 units a second: six wraps
    step(1, kMotionDt);
    // Goes up for every frame in which the first piece is at the tail, so a single wrap adds many;
    // the check below therefore asks for at least one.
    if (loop->listBackGround.front().get() != first && f > 0 && loop->listBackGround.back().get() == first) ++wraps;
    for (size_t i = 1; i < 3; ++i) ASSERT_NEAR(x(i) - x(i - 1), 10.23f, 2e-3) << "frame " << f;
    // A piece may pass the end point by up to one frame's travel, 0.06 units, before it is moved;
    // 0.07 leaves a margin for rounding.
    ASSERT_GE(x(0), -10.24f - 0.07f);
  }
  EXPECT_GE(wraps, 1);
  for (const auto& p : loop->listBackGround) {
    EXPECT_EQ(p->transform().localPosition().y, 2);  // the tail's y and z are kept
    EXPECT_EQ(p->transform().localPosition().z, 1);
  }
}

TEST_F(ScrollTest, TailAfterJoinsPiecesOfDifferentWidthsEdgeToEdge) {
  loop->loopType = BackGroundRollLoopType::TailAfter;
  end->transform().setLocalPosition({-1, 0, 0});
  GameObject* narrow = piece("narrow256", -0.99f);
  GameObject* wide = piece("wide1024", 5);
  // One frame takes it from -0.99 to -1.05, past the end point at -1.
  step(1, kMotionDt);  // the narrow piece crosses the end point and goes behind the wide one
  ASSERT_EQ(loop->listBackGround.back().get(), narrow);
  // Positions are centres, so the distance is half of each width, 5.12 and 1.28, less the overlap
  // of 0.01: 6.39.
  EXPECT_NEAR(narrow->transform().localPosition().x - wide->transform().localPosition().x, 5.12f + 1.28f - 0.01f, 1e-4);
}

// No loopType is set here, so this also fixes which mode a new component starts in.
TEST_F(ScrollTest, StartEndPointSendsAPieceBackToTheStart) {
  end->transform().setLocalPosition({-5, 0, 0});
  start->transform().setLocalPosition({7, 0, 0});
  GameObject* a = piece("wide1024", -4.93f);
  GameObject* b = piece("wide1024", 0);
  step(1, kMotionDt);
  EXPECT_NEAR(a->transform().localPosition().x, -4.99f, 1e-5);  // not past the end point yet
  step(1, kMotionDt);
  // The second frame reaches -5.05. The piece is put exactly on the start point, without carrying
  // over the 0.05 it went too far.
  EXPECT_EQ(a->transform().localPosition().x, 7);
  EXPECT_NEAR(b->transform().localPosition().x, -0.12f, 1e-5);
  EXPECT_EQ(loop->listBackGround.front().get(), a);  // the order is kept in this mode
}

TEST_F(ScrollTest, DistanceModeJumpsEveryPieceBackAfterItsDistance) {
  loop->loopType = BackGroundRollLoopType::Distance;
  loop->distanceMove = 1;
  GameObject* a = piece("wide1024", 0);
  GameObject* b = piece("narrow256", 3);
  step(1, kMotionDt);
  // The first frame stores one start position per piece; the jump back below restores these.
  ASSERT_EQ(loop->listOldPosBackGround.size(), 2u);
  step(15, kMotionDt);  // 0.96 units
  EXPECT_NEAR(a->transform().localPosition().x, -0.96f, 1e-4);
  // The 17th frame makes 1.02 units. All pieces return to their stored positions together and the
  // distance counter restarts at 0, dropping the extra 0.02.
  step(1, kMotionDt);  // past 1 unit: back to the start
  EXPECT_EQ(a->transform().localPosition(), (Vector3{0, 2, 1}));
  EXPECT_EQ(b->transform().localPosition(), (Vector3{3, 2, 1}));
  EXPECT_EQ(loop->distanceMovejs, 0);
}

TEST_F(ScrollTest, NothingScrollsWhilePaused) {
  loop->loopType = BackGroundRollLoopType::TailAfter;
  end->transform().setLocalPosition({-10.24f, 0, 0});
  GameObject* a = piece("wide1024", 0);
  GameData::pause = true;
  // Unpaused, these 20 frames would move the piece by 1.2 units.
  step(20, kMotionDt);
  EXPECT_EQ(a->transform().localPosition().x, 0);
}

}  // namespace
