// Bombs, falling bombs and bullets: blasts, lifetimes and flight paths.
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/robotgame/src/projectiles/Bomb.hpp"
#include "game/robotgame/src/projectiles/BulletEnemy.hpp"
#include "game/robotgame/src/projectiles/BulletEnemyRoundCircle.hpp"
#include "game/robotgame/src/projectiles/BulletPlayer.hpp"
#include "game/robotgame/src/projectiles/BulletPlayerCannon.hpp"
#include "game/robotgame/src/projectiles/FailDownBomb.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "tests/game/robotgame/src/marvokPlatform/StageTest.hpp"

namespace stage_test {
namespace {

using engine::GameObject;

class ProjectileTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    makePool();
  }
  // Objects whose names start with `prefix` (effects may be stand-ins).
  int named(const std::string& prefix) {
    // Sleeping objects are left out, so a used effect waiting in the pool is not counted. rfind()
    // from position 0 matches only at the start of the name.
    int n = 0;
    for (GameObject* go : liveObjects())
      if (go->activeInHierarchy() && go->name().rfind(prefix, 0) == 0) ++n;
    return n;
  }
  // A bullet as a shooter launches one: from the pool, placed, then shown.
  GameObject* launch(const std::string& name, engine::Vector2 at, engine::Vector2 velocity) {
    GameObject* go = GameObjectPool::getGameObjet(name);
    // Placed before it is shown, so a reused bullet does not appear where its last flight ended.
    // The velocity comes last and is skipped for an object without a body.
    go->transform().setPosition(at);
    go->setActive(true);
    if (auto* rb = go->getComponent<engine::Rigidbody2D>()) rb->setVelocity(velocity);
    return go;
  }
};

TEST_F(ProjectileTest, ABombBurstingBesideTwoBricksBreaksBoth) {
  ground({0, -0.5f}, {20, 1});
  GameObject* low = spawn("Brick", {3, 0.5f, 0});
  GameObject* high = spawn("Brick", {3, 1.5f, 0});
  GameObject* far = spawn("Brick", {6, 0.5f, 0});
  // The bomb starts midway in height between the two near bricks and 0.7 to their left; at 6 a
  // second it covers that in about 0.12 s, well inside the half second run.
  GameObject* bomb = launch("Bomb", {2.3f, 1.0f}, {6, 0});
  run(0.5f);
  EXPECT_FALSE(low->activeInHierarchy());
  EXPECT_FALSE(high->activeInHierarchy());
  EXPECT_TRUE(far->activeInHierarchy());
  EXPECT_FALSE(bomb->activeInHierarchy());  // back in the pool
  EXPECT_EQ(named("BrickBreakParticle"), 2);
  EXPECT_EQ(named("SmokeExplode"), 1);
  // Broken bricks wait in the pool for a name "Brick" to be asked for; the
  // blast goes through its finds from the last, so the first brick went back last.
  EXPECT_EQ(GameObjectPool::getGameObjet("Brick"), low);
}

TEST_F(ProjectileTest, AFallingBombDropsWhenTheRobotIsCloseAndFallsNoFasterThanTen) {
  GameObject* robot = object("robot");
  struct Case {
    float dx;
    bool falls;
  };
  // The robot stands c.dx to the left of the bomb: for 1.4 the bomb hangs at x = 14 and the robot
  // is at 12.6. The cases put the limit between 1.4 and 1.6, and the negative one shows that the
  // side does not matter.
  for (const Case c : {Case{1.4f, true}, Case{1.6f, false}, Case{-1.4f, true}}) {
    GameObject* bomb = spawn("FailDownBomb", {c.dx * 10, 30, 0});
    auto* f = bomb->getComponent<FailDownBomb>();
    robot->transform().setPosition({c.dx * 10 - c.dx, 0});
    f->player = robot;
    step(2);
    EXPECT_EQ(f->isFallDown, c.falls) << c.dx;
  }
  GameObject* bomb = spawn("FailDownBomb", {50, 100, 0});
  auto* f = bomb->getComponent<FailDownBomb>();
  f->player = robot;
  robot->transform().setPosition({50, 0});
  float fastest = 0;
  for (int i = 0; i < 120; ++i) {
    step();
    fastest = std::min(fastest, f->rb->velocity().y);
  }
  // The lower bound is -10 - 0.785 = -10.785. The upper one shows that the bomb really got up to
  // the cap and did not pass just by falling slowly.
  EXPECT_GE(fastest, -10.0f - 39.25f * 0.02f);  // capped each frame; one physics step may add to it
  EXPECT_LE(fastest, -9.9f);
}

TEST_F(ProjectileTest, AFallingBombBurstsOnWhatItHits) {
  ground({0, -0.5f}, {20, 1});
  // This bomb is destroyed when it bursts, so a Ref is held: it turns empty when its object goes,
  // where a plain pointer could not be asked.
  engine::Ref<GameObject> bomb = spawn("FailDownBomb", {0, 3, 0});
  GameObject* robot = object("robot");
  bomb->getComponent<FailDownBomb>()->player = robot;
  run(1);
  EXPECT_FALSE(bomb);
  EXPECT_EQ(named("SmokeExplode"), 1);
}

TEST_F(ProjectileTest, AnEnemyBulletLivesEightSecondsPausedOrNot) {
  // The pause is set before the launch and stays on, so the whole eight seconds are counted in a
  // paused game.
  GameData::pause = true;
  GameObject* b = launch("BulletEnemy2", {0, 0}, {3, 0});
  run(7.9f);
  EXPECT_TRUE(b->activeInHierarchy());
  run(0.2f);
  EXPECT_FALSE(b->activeInHierarchy());
  // Taken out again, it counts from zero.
  GameObject* again = launch("BulletEnemy2", {0, 0}, {3, 0});
  // The pool hands out the same object, which makes this a test of the reset: an age of 8 s
  // carried over would end the second life long before 7.9 s.
  EXPECT_EQ(again, b);
  run(7.9f);
  EXPECT_TRUE(again->activeInHierarchy());
}

TEST_F(ProjectileTest, AnEnemyBulletStopsOnGroundAndTheRobotButNotOnOtherThings) {
  GameObject* wall = ground({3, 0}, {0.5f, 4});
  GameObject* crate = object("crate");
  crate->setTag("Untagged");
  crate->transform().setPosition({0, 3});
  crate->addComponent<engine::BoxCollider2D>()->setSize({1, 1});
  // At 6 a second for 0.8 s this one gets from x = -2 to about 2.8, right through the crate around
  // x = 0; being past x = 1 shows it.
  GameObject* through = launch("BulletEnemy2", {-2, 3}, {6, 0});
  GameObject* stopped = launch("BulletEnemy2", {1, 0}, {6, 0});
  run(0.8f);
  EXPECT_TRUE(through->activeInHierarchy());
  EXPECT_GT(through->transform().position().x, 1);
  EXPECT_FALSE(stopped->activeInHierarchy());
  EXPECT_EQ(named("SmokeExplode"), 1);
  EXPECT_TRUE(log().contains("BulletEnemy.OnTriggerEnter2D _tag:Ground"));
  // This line shows that the crate was touched and let be, and was not simply missed.
  EXPECT_TRUE(log().contains("BulletEnemy.OnTriggerEnter2D _tag:Untagged"));
  (void)wall;
}

TEST_F(ProjectileTest, ACirclingBulletTurnsByTheFrameTimePlusAHundredthEachFrame) {
  GameObject* go = object("circling");
  go->transform().setPosition({1, 2});
  auto* b = go->addComponent<BulletEnemyRoundCircle>();
  step();
  b->init(0);
  run(0.75f);  // out along the angle, now circling
  ASSERT_FALSE(b->move);
  const float r = b->r;
  // The radius is where it was before the last straight step: 0.7 s at 3 a second, less one frame.
  EXPECT_NEAR(r, 3 * (0.7f - 1.0f / 60.0f), 0.06f);
  // One frame turns it by 0.0167 + 0.01, about 0.0267, so the turning depends on the number of
  // frames as well as on time: 60 frames in a second give 1 + 0.6 = 1.6.
  const float before = b->angle;
  step();
  EXPECT_NEAR(b->angle - before, 1.0f / 60.0f + 0.01f, 1e-5);
  const engine::Vector3 p = go->transform().position();
  EXPECT_NEAR(engine::Vector3::distance(p, b->posOld), r, 1e-4);
  run(1.3f);
  EXPECT_TRUE(b->move);  // off again in a straight line
  GameData::pause = true;
  const engine::Vector3 held = go->transform().position();
  run(0.5f);
  EXPECT_EQ(go->transform().position(), held);
}

TEST_F(ProjectileTest, APlayerBulletLivesSixSecondsAndACannonBulletThreeThenGoes) {
  GameObject* go = object("bullet");
  go->addComponent<BulletPlayer>();
  step();
  run(5.9f);
  EXPECT_TRUE(go->activeInHierarchy());
  run(0.2f);
  EXPECT_FALSE(go->activeInHierarchy());

  engine::Ref<GameObject> cannon = object("cannon");
  auto* rb = cannon->addComponent<engine::Rigidbody2D>();
  rb->setGravityScale(0);
  auto* c = cannon->addComponent<BulletPlayerCannon>();
  GameObject* muzzle = object("muzzle");
  muzzle->transform().setEulerAngles({0, 0, 90});
  c->init(muzzle);
  // The muzzle is turned by 90 degrees, so the default speed of 3 points straight up: (3 cos 90, 3
  // sin 90) = (0, 3).
  EXPECT_NEAR(rb->velocity().x, 0, 1e-5);
  EXPECT_NEAR(rb->velocity().y, 3, 1e-5);
  run(3.1f);
  EXPECT_FALSE(cannon);
}

TEST_F(ProjectileTest, ACannonBulletRemovesAnEnemyWithoutCountingAKill) {
  auto* enemyHits = counter(GameEventRobotGame::OnBulletPlayerCannonCollisionEnemy);
  GameObject* enemy = object("enemy");
  enemy->setTag("Enemy");
  enemy->transform().setPosition({2, 0});
  enemy->addComponent<engine::BoxCollider2D>();
  engine::Ref<GameObject> ref = enemy;
  GameObject* bullet = object("cannon");
  bullet->addComponent<engine::Rigidbody2D>()->setGravityScale(0);
  bullet->addComponent<engine::BoxCollider2D>()->setSize({0.2f, 0.2f});
  auto* c = bullet->addComponent<BulletPlayerCannon>();
  GameObject* muzzle = object("muzzle");
  // Set before init(), which gives the body its velocity. At 6 a second, 0.6 s covers 3.6, enough
  // to reach the enemy at x = 2.
  c->speedBullet = 6;
  c->init(muzzle);
  run(0.6f);
  EXPECT_EQ(enemyHits->count, 1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(named("SmokeEnemy"), 1);
}

}  // namespace
}  // namespace stage_test
