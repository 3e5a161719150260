/*
 * Checks small timed visual behaviours: a sprite blink, a panel shake, a steady turn and a delayed
 * switch-off. The objects are built through KitTest, and time moves when a test calls step with a
 * number of frames and the length of a frame, so the elapsed time is the product of the two. The
 * blink tests share one hero and look at its sprites between flips, while the shake test records
 * the panel's position frame by frame. Blink and shake must both put back what they changed when
 * they end.
 */
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/RectTransform.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Transform.hpp"
#include "game/vantrel/behaviours/RectTransformShake.hpp"
#include "game/vantrel/behaviours/Round.hpp"
#include "game/vantrel/behaviours/SpriteRenderersTwinkle.hpp"
#include "game/vantrel/behaviours/UnEnableSpriteRenderer.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector3;

// At 0.01 s a frame, frame counts read as hundredths of a second: step(36, kDt) is 0.36 s.
constexpr float kDt = 0.01f;

class BlinkTest : public kit_test::KitTest {
 protected:
  // A character with a sprite on itself, one on an active child and one on
  // an inactive child (which is not part of the blink).
  void SetUp() override {
    KitTest::SetUp();
    hero = object("Hero");
    body = hero->addComponent<SpriteRenderer>();
    arm = object("Arm", &hero->transform())->addComponent<SpriteRenderer>();
    GameObject* hidden = object("Hidden", &hero->transform());
    spare = hidden->addComponent<SpriteRenderer>();
    hidden->setActive(false);
    // Added after the sprites and after the hidden child is switched off, because the twinkle
    // gathers its list from what is active. The step that follows lets it start.
    twinkle = hero->addComponent<SpriteRenderersTwinkle>();
    step(1, kDt);
  }
  bool allOn() const { return body->enabled() && arm->enabled(); }
  GameObject* hero = nullptr;
  SpriteRenderer *body = nullptr, *arm = nullptr, *spare = nullptr;
  SpriteRenderersTwinkle* twinkle = nullptr;
};

// Flips fall at 0, 0.08, 0.16 and 0.24 s, the first inside the call itself, and the blink is over
// at about 0.32 s. It is still running at 0.28 s and finished at 0.36 s.
TEST_F(BlinkTest, FourFlipsTakeThreeTenthsAndEndWithEverySpriteOn) {
  ASSERT_EQ(twinkle->listSpriteRenderer.size(), 2u);
  twinkle->Twinkle(4, 0.08f);
  // Sampled in the middle of each 0.08 s step: off, on, off, on.
  std::vector<std::pair<int, bool>> expected{{4, false}, {12, true}, {20, false}, {28, true}};
  int frame = 0;
  for (auto [at, on] : expected) {
    // The table holds frames counted from the start, so each round steps the difference.
    step(at - frame, kDt);
    frame = at;
    EXPECT_EQ(body->enabled(), on) << "at " << at * kDt << " s";
    EXPECT_EQ(arm->enabled(), on) << "at " << at * kDt << " s";
    EXPECT_TRUE(twinkle->isTwinkling);
  }
  step(36 - frame, kDt);
  EXPECT_TRUE(allOn());
  EXPECT_FALSE(twinkle->isTwinkling);
  EXPECT_TRUE(spare->enabled());
}

// If the second call restarted the blink at 0.10 s, its eight flips of 0.08 s would last until
// 0.74 s; at 0.36 s it would still be running.
TEST_F(BlinkTest, ASecondHitDuringTheBlinkDoesNotRestartIt) {
  twinkle->Twinkle(4, 0.08f);
  step(10, kDt);
  twinkle->Twinkle(8, 0.08f);
  EXPECT_EQ(twinkle->timeSpace, 0.08f);
  step(26, kDt);  // 0.36 s after the first call
  EXPECT_FALSE(twinkle->isTwinkling);
  EXPECT_TRUE(allOn());
}

// Three flips take the arm from off to on, off and on, but the body from on to off, on and off.
// Counting flips would leave the body dark, so the end has to switch all sprites on.
TEST_F(BlinkTest, AnOddCountOrASpriteThatStartedOffStillEndsAllOn) {
  arm->setEnabled(false);
  twinkle->Twinkle(3, 0.05f);
  EXPECT_TRUE(arm->enabled());  // flipped, not forced
  EXPECT_FALSE(body->enabled());
  step(20, kDt);
  EXPECT_TRUE(allOn());
  EXPECT_FALSE(twinkle->isTwinkling);
}

TEST_F(BlinkTest, DisablingStopsTheBlinkWithEverySpriteOn) {
  twinkle->Twinkle(8, 0.08f);
  step(4, kDt);
  ASSERT_FALSE(body->enabled());
  twinkle->setEnabled(false);
  EXPECT_TRUE(allOn());
  EXPECT_FALSE(twinkle->isTwinkling);
  twinkle->setEnabled(true);
  // The 8 x 0.08 = 0.64 s of the stopped blink would run out in these 60 frames, so any flip left
  // behind would show.
  step(60, kDt);  // no stray flip later on
  EXPECT_TRUE(allOn());

  twinkle->Twinkle(8, 0.08f);  // a new blink may start at once
  EXPECT_TRUE(twinkle->isTwinkling);
  hero->setActive(false);
  hero->setActive(true);
  EXPECT_TRUE(allOn());
  EXPECT_FALSE(twinkle->isTwinkling);
}

class ShakeTest : public kit_test::KitTest {};

// Four jolts are due but three positions are seen, because the last one and the return to posOld
// happen in one call. Each position stays within 10 units in x and y of the start, and z is
// untouched.
TEST_F(ShakeTest, FourJoltsThenBackInPlaceWithTheLastOneNeverSeen) {
  GameObject* panel = object("Panel", nullptr, true);
  panel->rectTransform()->setAnchoredPosition3D({100, 50, 0});
  auto* shake = panel->addComponent<RectTransformShake>();
  step(1, kDt);
  EXPECT_EQ(shake->times, 4);
  EXPECT_FLOAT_EQ(shake->timeSpace, 0.06f);
  EXPECT_EQ(shake->posOld, (Vector3{100, 50, 0}));

  shake->Shake();
  shake->Shake();  // ignored while shaking
  std::vector<Vector3> seen;
  bool movedBefore = false;
  for (int f = 1; f <= 40; ++f) {
    step(1, kDt);
    Vector3 p = panel->rectTransform()->anchoredPosition3D();
    // Covers frames 1 to 9: Shake does not move the panel at once but after a short delay.
    if (f * kDt < 0.095f && p != shake->posOld) movedBefore = true;
    // A position that lasts several frames is recorded once, so the list holds jolts and not
    // frames.
    if (p != shake->posOld && (seen.empty() || seen.back() != p)) seen.push_back(p);
  }
  EXPECT_FALSE(movedBefore);
  EXPECT_EQ(seen.size(), 3u);  // the fourth jolt is undone in the same call
  for (const Vector3& p : seen) {
    EXPECT_LE(std::abs(p.x - 100), 10.0f);
    EXPECT_LE(std::abs(p.y - 50), 10.0f);
    EXPECT_EQ(p.z, 0);
  }
  EXPECT_EQ(panel->rectTransform()->anchoredPosition3D(), (Vector3{100, 50, 0}));
  EXPECT_FALSE(shake->isShaking);
  EXPECT_EQ(shake->_timeJS, 0);
}

class SimpleBehaviourTest : public kit_test::KitTest {};

// 90 degrees a second gives 90 after 60 frames of 1/60 s, and 30 more frames add 45 to make 135
// although the game is paused.
TEST_F(SimpleBehaviourTest, RoundTurnsByItsRatePerSecondAlsoWhilePaused) {
  GameObject* wheel = object("Wheel");
  wheel->addComponent<Round>()->rotate = {0, 0, 90};
  step(60, 1.0f / 60.0f);
  EXPECT_NEAR(wheel->transform().eulerAngles().z, 90, 0.05);
  GameData::pause = true;
  step(30, 1.0f / 60.0f);
  EXPECT_NEAR(wheel->transform().eulerAngles().z, 135, 0.05);
}

// The sprite is still on at 0.4 s. The delay of 0.5 s then runs out while the object is inactive,
// so the sprite is already off when it comes back.
TEST_F(SimpleBehaviourTest, SpriteSwitchesOffAfterTheDelayEvenIfHiddenMeanwhile) {
  GameObject* flash = object("Flash");
  auto* sr = flash->addComponent<SpriteRenderer>();
  flash->addComponent<UnEnableSpriteRenderer>()->timeDelay = 0.5f;
  step(40, kDt);
  EXPECT_TRUE(sr->enabled());
  flash->setActive(false);
  step(20, kDt);
  flash->setActive(true);
  EXPECT_FALSE(sr->enabled());
}

}  // namespace
