// Tweens: exact ends, standard eases, delays, kill by target, owner lifetime.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Time.hpp"
#include "engine/schedule/Tween.hpp"
#include "tests/support/EngineTest.hpp"

using engine::Ease;
using engine::GameObject;
using engine::Tweens;

namespace {
// The fixture adds nothing of its own. It only gives the TEST_F cases world() and step() from
// EngineTest, so tweens here advance when a test steps frames.
class TweenTest : public testing_support::EngineTest {};
}  // namespace

TEST(EaseTest, StandardCurvesAtSamplePoints) {
  // The samples can be worked by hand: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and InOutQuad
  // at 0.75 is 1 - 2 * 0.25 * 0.25 = 0.875. OutBack and OutElastic pass 1 on the way, so results
  // must not be clamped.
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::OutBack, 0.8f, 1.0464506f},
      {Ease::OutElastic, 0.1f, 1.25f},    {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::OutElastic, 0.0f, 0.0f},     {Ease::OutElastic, 1.0f, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(engine::evaluateEase(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::OutBack, Ease::OutElastic, Ease::InOutQuad}) {
    EXPECT_FLOAT_EQ(engine::evaluateEase(e, 0), 0);
    EXPECT_FLOAT_EQ(engine::evaluateEase(e, 1), 1);
  }
}

TEST_F(TweenTest, AFloatTweenEndsExactlyOnItsValueAndCompletesOnce) {
  GameObject* go = world().createGameObject("t");
  float value = -1;
  int completions = 0;
  Tweens::to(go, 0, 1, 0.2f, [&](float v) { value = v; }).setEase(Ease::Linear).onComplete([&] { ++completions; });
  // Six frames of 1/60 s are half of the 0.2 s, so a linear tween stands at 0.5.
  step(6, 1.0f / 60.0f);  // 0.1 s
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  // These frames run well past the end, which gives a second completion many chances to show. The
  // value is then compared without a tolerance, because the last callback must pass the end value
  // itself.
  step(20, 1.0f / 60.0f);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, MovesStartFromWhereTheObjectIsWhenTheyStart) {
  GameObject* go = world().createGameObject("t", nullptr, true);
  auto* rt = go->rectTransform();
  rt->setAnchoredPosition({5, -400});
  Tweens::anchorPosY(*rt, 0, 0.4f).setDelay(0.1f);
  rt->setAnchoredPosition({5, -300});  // before the delay is over
  step(6, 0.1f);
  EXPECT_EQ(rt->anchoredPosition().x, 5);
  EXPECT_EQ(rt->anchoredPosition().y, 0);
  // The local x is 5 at this point, so half of the 0.5 s leads to 5 + (10 - 5) * 0.5 = 7.5. A
  // start from 0 would give 5.
  Tweens::localMoveX(go->transform(), 10, 0.5f).setEase(Ease::Linear);
  step(1, 0.25f);
  EXPECT_NEAR(go->transform().localPosition().x, 7.5f, 1e-3f);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
  GameObject* go = world().createGameObject("t");
  float scaled = 0, real = 0;
  engine::Time::setTimeScale(0);
  Tweens::to(go, 0, 1, 0.5f, [&](float v) { scaled = v; });
  Tweens::to(go, 0, 1, 0.5f, [&](float v) { real = v; }).setRealtime();
  // One unscaled second covers both durations, yet at scale 0 the first tween gets no time.
  step(10, 0.1f);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, KillingATargetStopsAllItsTweensOnly) {
  GameObject* a = world().createGameObject("a");
  GameObject* b = world().createGameObject("b");
  Tweens::localMoveX(a->transform(), 10, 1);
  Tweens::localMoveY(a->transform(), 10, 1);
  Tweens::localMoveX(b->transform(), 10, 1);
  step(1, 0.1f);
  // The transform's address is the key, and kill returns how many tweens it stopped.
  EXPECT_EQ(Tweens::kill(&a->transform()), 2);
  // Read after the kill, so any later movement shows as a difference.
  float ax = a->transform().localPosition().x;
  step(20, 0.1f);
  EXPECT_EQ(a->transform().localPosition().x, ax);
  EXPECT_EQ(b->transform().localPosition().x, 10);
}

TEST_F(TweenTest, ATweenDiesWithItsOwner) {
  GameObject* go = world().createGameObject("t");
  bool completed = false;
  Tweens::localMoveX(go->transform(), 10, 0.5f).onComplete([&] { completed = true; });
  // The owner goes before the tween's first frame. The six seconds that follow would complete it
  // several times over, and the runner must also drop its entry.
  engine::Destroy(go);
  step(60, 0.1f);
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine::TweenRunner::of(world()).count(), 0u);
}

TEST_F(TweenTest, SeveralTweensOnOneTargetRunTogether) {
  GameObject* go = world().createGameObject("t");
  Tweens::localMoveY(go->transform(), -50, 0.5f).setEase(Ease::Linear);
  Tweens::localMoveY(go->transform(), 50, 2).setDelay(0.8f).setEase(Ease::Linear);
  // At 0.5 s the first tween has ended at -50 while the second still waits out its 0.8 s delay.
  // The next 28 steps bring the total to 3.3 s, past the 2.8 s at which the second ends.
  step(5, 0.1f);
  EXPECT_NEAR(go->transform().localPosition().y, -50, 1e-3f);
  step(28, 0.1f);
  EXPECT_NEAR(go->transform().localPosition().y, 50, 1e-3f);
}
