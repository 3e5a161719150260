// The walking worker: his random pace, his turns at the ends of his stretch
// and his rests.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.hpp"
#include "game/robotgame/src/robotGameUI/board/uiWorker.hpp"
#include "tests/game/robotgame/src/assemble/BoardTest.hpp"

namespace {

// Builds a worker out of bare elements, lets one step run his start-up, then overwrites his random
// values so that his walk can be worked out by hand. The figure moves between two markers at x
// -100 and 100, while Stand and Walk are switched to show which state he is in. Distances follow
// from speed times the 0.1 s step.
class WorkerTest : public board_test::BoardTest {
 protected:
  uiWorker* make(float x = 0) {
    engine::GameObject* c = canvas();
    engine::GameObject* holder = element("Worker", c);
    figure = element("Figure", holder, {x, -300});
    stand = element("Stand", figure);
    walk = element("Walk", figure);
    auto* w = holder->addComponent<uiWorker>();
    w->worker = figure;
    w->imgStand = stand;
    w->imgWalk = walk;
    w->transStart = element("Start", holder, {-100, -300})->rectTransform();
    w->transEnd = element("End", holder, {100, -300})->rectTransform();
    return w;
  }
  float x() const { return figure->rectTransform()->anchoredPosition().x; }
  float facing() const { return figure->transform().localEulerAngles().y; }
  engine::GameObject* figure = nullptr;
  engine::GameObject* stand = nullptr;
  engine::GameObject* walk = nullptr;
};

TEST_F(WorkerTest, StartsWalkingAtARandomPaceInEitherDirection) {
  std::set<float> rests;
  std::set<bool> directions;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    freshWorld();
    // Seeded before the worker is made, so each of the forty runs draws the same values every
    // time.
    engine::Random::InitState(seed);
    uiWorker* w = make();
    step();
    float pace = std::abs(w->speed);
    EXPECT_GE(pace, 80);
    EXPECT_LE(pace, 119);
    EXPECT_EQ(pace, std::floor(pace));
    EXPECT_NEAR(facing(), w->speed > 0 ? 0 : 180, 1e-3f);
    EXPECT_FALSE(stand->activeSelf());
    EXPECT_TRUE(walk->activeSelf());
    rests.insert(w->timeForRest);
    directions.insert(w->speed > 0);
  }
  // Exact equality asks two things: each of the three walking times turns up within the forty
  // seeds, and no other value does.
  EXPECT_EQ(rests, (std::set<float>{1.5f, 2.5f, 3.5f}));
  EXPECT_EQ(directions.size(), 2u);
}

TEST_F(WorkerTest, TurnsRoundAtEitherEndWithoutPassingIt) {
  uiWorker* w = make(0);
  step(1, 0.1f);
  w->speed = 100;
  // Brings his facing into line with the speed just set, without reversing it: eight steps at 100
  // then take him from 0 to 80.
  w->turn();
  w->timeForRest = 1000;
  figure->rectTransform()->setAnchoredPosition({0, -300});
  step(8, 0.1f);
  EXPECT_NEAR(x(), 80, 1e-3f);
  step(2, 0.1f);  // the step that would reach the end turns him where he is
  EXPECT_NEAR(x(), 90, 1e-3f);
  // From 90, eighteen steps of 10 end at -90. Of the next five, the first would reach -100 and
  // turns him on the spot; the other four bring him to -50.
  step(18, 0.1f);  // walks back
  EXPECT_LT(w->speed, 0);
  EXPECT_NEAR(facing(), 180, 1e-3f);
  EXPECT_LT(x(), 100);
  EXPECT_NEAR(x(), -90, 1e-3f);
  step(5, 0.1f);
  EXPECT_NEAR(x(), -50, 1e-3f);
  EXPECT_GT(w->speed, 0);  // turned again at the left end
  EXPECT_NEAR(facing(), 0, 1e-3f);
}

TEST_F(WorkerTest, RestsForTwoSecondsStandingStillThenWalksOn) {
  uiWorker* w = make(0);
  step(1, 0.1f);
  w->speed = 50;
  w->timeForRest = 1.0f;
  // The timer counts walking first and then the rest: walking ends once it passes 1.0 s, the two
  // seconds of rest end at 3.1 s, and it starts again from 0.
  w->_jsTimeRest = 0;
  step(11, 0.1f);  // 1.1 s: past the walking time
  EXPECT_TRUE(stand->activeSelf());
  EXPECT_FALSE(walk->activeSelf());
  const float resting = x();
  step(19, 0.1f);  // 3.0 s: still resting
  EXPECT_EQ(x(), resting);
  EXPECT_TRUE(stand->activeSelf());
  step(1, 0.1f);  // 3.1 s: the rest is over
  EXPECT_FALSE(stand->activeSelf());
  EXPECT_TRUE(walk->activeSelf());
  EXPECT_EQ(w->_jsTimeRest, 0);
  step(1, 0.1f);
  EXPECT_NEAR(x(), resting + 5, 1e-3f);
}

}  // namespace
