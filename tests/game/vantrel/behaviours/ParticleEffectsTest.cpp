/*
 * Plays pooled particle effects and checks that they find their own way back to the pool. The
 * fixture creates a GameObjectPool; spawn() takes an effect out, detaches and places it before
 * showing it, and parked() tells when it has returned. A parameterised test runs each listed
 * template through two full rounds, while the other tests cover fast-forwarding and the timed
 * return.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.hpp"
#include "engine/core/Transform.hpp"
#include "game/vantrel/behaviours/ParticleControl.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

namespace {

using engine::GameObject;
using engine::ParticleSystem;

class EffectTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    pool = object("Pool")->addComponent<GameObjectPool>();
    // Runs a frame so that the pool has started before a test fetches from it through the static
    // calls.
    step();
  }
  // Fetches an effect as the game does: place it, then show it.
  GameObject* spawn(const std::string& name) {
    GameObject* go = GameObjectPool::getGameObjet(name);
    go->transform().setParent(nullptr);
    go->transform().setPosition({2, 1, 0});
    go->setActive(true);
    return go;
  }
  // Both conditions count: an effect that is merely hidden, or merely back under the pool while
  // still showing, has not been returned.
  bool parked(GameObject* go) const { return !go->activeSelf() && go->parent() == &pool->gameObject(); }
  GameObjectPool* pool = nullptr;
};

class EveryEffect : public EffectTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryEffect, PlaysOutAndGivesItselfBackToThePoolEveryTime) {
  // The second round shows that a returned effect plays again from the start and not just once.
  for (int round = 0; round < 2; ++round) {
    GameObject* go = spawn(GetParam());
    ASSERT_EQ(go->name(), GetParam());
    auto* ps = go->getComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(go->getComponent<ParticleControl>(), nullptr);
    step(2, 0.02f);
    EXPECT_GT(ps->particleCount(), 0) << "round " << round;
    int frames = 0;
    // The frame limit, 200 * 0.02 = 4 s, keeps an effect that does not end from hanging the test.
    while (!parked(go) && frames < 200) {
      step(1, 0.02f);
      ++frames;
    }
    EXPECT_TRUE(parked(go)) << GetParam() << " did not come back within 4 s";
    EXPECT_EQ(GameObjectPool::getGameObjet(GetParam()), go);  // and it is reused
    // Hands back the object that the line above took out, so the next round's spawn() can find it
    // in the pool.
    GameObjectPool::returnGameObject(go);
  }
  EXPECT_FALSE(log().contains("Resources: missing"));
  EXPECT_FALSE(log().contains("没找到素材"));
}

INSTANTIATE_TEST_SUITE_P(Templates, EveryEffect,
                         ::testing::Values("SmokeExplode", "SmokeEnemy", "ButtleBreak", "BrickBreakParticle",
                                           "EnemyDieGearParticle", "spark2DRobotPartDrop"));

TEST_F(EffectTest, PlayFastForwardsTheEffectAndItsChildrenAtOnce) {
  GameObject* go = spawn("SmokeExplode");
  auto* ps = go->getComponent<ParticleSystem>();
  auto* sparks = go->transform().getChild(0)->gameObject().getComponent<ParticleSystem>();
  go->getComponent<ParticleControl>()->Play(0.3f);  // in the frame it was shown
  EXPECT_TRUE(ps->isPlaying());
  ASSERT_GT(ps->particleCount(), 0);
  // The tolerance is one 0.02 s frame plus a little, because emission and fast-forward may fall on
  // different sides of a simulation step.
  EXPECT_NEAR(ps->particles()[0].age, 0.3f, 0.021f);
  ASSERT_GT(sparks->particleCount(), 0);
  EXPECT_NEAR(sparks->particles()[0].age, 0.3f, 0.021f);
}

TEST_F(EffectTest, DestroyAfterTimeGivesTheEffectBackAfterItsDelay) {
  GameObject* go = spawn("SmokeExplode");
  auto* control = go->getComponent<ParticleControl>();
  go->getComponent<ParticleSystem>()->looping = true;  // it would never end by itself
  control->DestroyAfterTime(0.5f);
  // 24 frames are 0.48 s, just before the delay of 0.5 s; two more make 0.52 s.
  step(24, 0.02f);
  EXPECT_TRUE(go->activeSelf());
  step(2, 0.02f);
  EXPECT_TRUE(parked(go));
}

}  // namespace
