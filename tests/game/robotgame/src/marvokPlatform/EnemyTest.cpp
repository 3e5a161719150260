// Enemies: walking and turning, edge markers, spawn points, hits, deaths,
// immunity and the shooters' cadence.
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/robotgame/src/marvokPlatform/Enemy1.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBoss.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBronPoint.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyEdge.hpp"
#include "game/robotgame/src/marvokPlatform/stage/PlatformLevelInfo.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "tests/game/robotgame/src/marvokPlatform/StageTest.hpp"

namespace stage_test {
namespace {

using engine::GameObject;

// Spawns enemies on a wide floor and watches their direction, hit points, bullets and deaths.
// Movement, walls, edges and shooting run through real frames, while hits are mostly given by
// handing a tagged collider to OnTriggerEnter2D, so that their moment is exact. Deaths are seen
// through a counter on OnEnemyKilled, which tells of the kill during the hit itself; the object
// goes with the next step. SetUp makes the pool and the floor, whose top lies at y 0 and which
// reaches from x -30 to 30.
class EnemyTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    makePool();
    ground({0, -0.5f}, {60, 1});
  }
  // The direction is set before Init, which reads it: an Enemy1 given 0 draws its own direction
  // there, while an Enemy4 given 0 keeps the look it has. A test that needs a still walker must
  // set dir.x again afterwards.
  template <typename T = EnemyBase>
  T* enemy(const std::string& kind, engine::Vector3 feet, float dirX = 0) {
    GameObject* go = spawn(kind, feet);
    auto* e = go->getComponent<T>();
    e->dir.x = dirX;
    e->Init();
    return e;
  }
  // Something that touches enemies: a trigger with a tag and a name.
  engine::Collider2D& hitter(const std::string& name, const std::string& tag, engine::Vector3 at) {
    // Name and tag both count: the arm and the bomb share the tag BulletPlayer, yet one takes a
    // single hit point and the other kills.
    GameObject* go = object(name);
    go->setTag(tag);
    go->transform().setPosition(at);
    auto* box = go->addComponent<engine::BoxCollider2D>();
    box->setIsTrigger(true);
    return *box;
  }
  // The wall is 0.2 thick, so its faces lie 0.1 either side of x: wall(-0.5) shows a walker on its
  // right a face at -0.4.
  GameObject* wall(float x) {
    GameObject* w = ground({x, 1}, {0.2f, 2}, "Wall");
    return w;
  }
};

TEST_F(EnemyTest, AWalkerDrawsLeftOrStillNeverRight) {
  int left = 0, still = 0;
  for (int i = 0; i < 40; ++i) {
    auto* e = enemy<Enemy1>("Enemy1", {static_cast<float>(i) - 20, 0, 0});
    ASSERT_TRUE(e->dir.x == -1 || e->dir.x == 0) << e->dir.x;
    (e->dir.x < 0 ? left : still) += 1;
  }
  EXPECT_GT(left, 0);
  EXPECT_GT(still, 0);
}

TEST_F(EnemyTest, AStandingWalkerStartsWalkingRightWhenAWallTouchesItsLeft) {
  auto* e = enemy<Enemy1>("Enemy1", {0, 0, 0});
  // Init may have drawn left, so the direction is cleared to have the walker stand still until the
  // wall touches it.
  e->dir.x = 0;
  run(0.5f);
  EXPECT_NEAR(e->transform().position().x, 0, 1e-3);
  EXPECT_FLOAT_EQ(e->speedMove, 1.7f);

  wall(-0.5f);
  run(0.5f);
  EXPECT_EQ(e->dir.x, 1);
  EXPECT_NEAR(e->rb->velocity().x, 1.7f, 1e-4);
  EXPECT_TRUE(e->isFaceingRight);
}

TEST_F(EnemyTest, AWalkerBetweenTwoWallsWalksLeft) {
  // The two walls leave a gap of 0.9, narrow enough to touch the walker on both sides at once. It
  // was sent right but ends up going left.
  wall(-0.55f);
  wall(0.55f);
  auto* e = enemy<Enemy1>("Enemy1", {0, 0, 0}, 1);
  step(2);
  EXPECT_TRUE(e->isWallLeft);
  EXPECT_TRUE(e->isWallRight);
  EXPECT_EQ(e->dir.x, -1);
}

TEST_F(EnemyTest, OnlyItsOwnRightEdgeTurnsAWalkerWalkingRight) {
  auto* e = enemy<Enemy1>("Enemy1", {0, 0, 0}, 1);
  e->id = 7;
  struct Edge {
    float x;
    int id;
    EnemyEdgeType type;
  };
  for (const Edge& m : {Edge{1.5f, 8, EnemyEdgeType::Right}, Edge{2.5f, 7, EnemyEdgeType::Left},
                        Edge{4.0f, 7, EnemyEdgeType::Right}}) {
    GameObject* edge = spawn("EnemyEdge", {m.x, 0, 0});
    edge->getComponent<EnemyEdge>()->id = m.id;
    edge->getComponent<EnemyEdge>()->edgeType = m.type;
  }
  // At 1.7 a second, 1.8 s cover about 3.06: beyond the markers at 1.5 and 2.5 but short of the
  // one at 4. Another 1.2 s would carry it to about 5.1 if nothing turned it.
  run(1.8f);  // past the other enemy's Right edge and its own Left edge
  EXPECT_EQ(e->dir.x, 1);
  EXPECT_GT(e->transform().position().x, 2.6f);
  run(1.2f);  // its own Right edge
  EXPECT_EQ(e->dir.x, -1);
  EXPECT_LT(e->transform().position().x, 4.2f);
}

TEST_F(EnemyTest, ASpawnPointMakesItsEnemyAndEdgesWithOneFreshId) {
  // The next free id is shared by all enemies. The spawn point gives 41 to its enemy and edges
  // alike and moves the counter on once, to 42.
  EnemyBase::ID = 41;
  GameObject* point = spawn("EnemyBronPoint", {3, 0, 0});
  auto* spawner = point->getComponent<EnemyBronPoint>();
  GameObject* left = object("left");
  left->transform().setPosition({1, 0});
  GameObject* right = object("right");
  right->transform().setPosition({6, 0});
  spawner->EdgeLeft = left;
  spawner->EdgeRight = right;
  spawner->dirStart = {1, 0};
  spawner->enemyID = EnemyID::id2;
  step();  // its start hides the markers
  EXPECT_FALSE(left->activeSelf());
  EXPECT_FALSE(spawner->BronPointGameObject->activeSelf());
  spawner->Init();

  EXPECT_EQ(EnemyBase::ID, 42);
  std::vector<EnemyEdge*> edges;
  Enemy2* spawned = nullptr;
  for (GameObject* go : liveObjects()) {
    // Edges that are not active in the hierarchy are left out, so spare ones cannot spoil the
    // count of two.
    if (auto* e = go->getComponent<EnemyEdge>(); e && go->activeInHierarchy()) edges.push_back(e);
    if (auto* e = go->getComponent<Enemy2>()) spawned = e;
  }
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->id, 41);
  EXPECT_EQ(spawned->dir.x, 1);
  EXPECT_EQ(spawned->transform().position().x, 3);
  ASSERT_EQ(edges.size(), 2u);  // no Up or Down markers: none laid
  EXPECT_EQ(edges[0]->edgeType, EnemyEdgeType::Left);
  EXPECT_EQ(edges[0]->transform().position().x, 1);
  EXPECT_EQ(edges[1]->edgeType, EnemyEdgeType::Right);
  for (EnemyEdge* e : edges) {
    EXPECT_EQ(e->id, 41);
    EXPECT_EQ(e->gameObject().name(), "EnemyEdge");
  }
}

TEST_F(EnemyTest, EnemyKindsByIdAndAnythingElseIsAWalker) {
  EXPECT_STREQ(EnemyBronPoint::templateName(EnemyID::id1), "Enemy1");
  EXPECT_STREQ(EnemyBronPoint::templateName(EnemyID::id2), "Enemy2");
  EXPECT_STREQ(EnemyBronPoint::templateName(EnemyID::id10), "Enemy10");
  EXPECT_STREQ(EnemyBronPoint::templateName(EnemyID::idBoss), "EnemyBoss");
  // 9 is not one of the ids named above; an unknown id falls back to the walker instead of
  // returning null.
  EXPECT_STREQ(EnemyBronPoint::templateName(static_cast<EnemyID>(9)), "Enemy1");
}

TEST_F(EnemyTest, ThreeHitsKillAWalkerAndHitsInsideTheStunCountOnce) {
  auto* kills = counter(GameEvent::OnEnemyKilled);
  auto* e = enemy<Enemy1>("Enemy1", {2, 0, 0}, 0);
  // A Ref turns null once its object is destroyed, so the death can be checked without touching
  // the raw pointer e.
  engine::Ref<GameObject> body = &e->gameObject();
  engine::Collider2D& arm = hitter("ArmWaveAttack", "BulletPlayer", {1, 0.5f, 0});
  step();
  ASSERT_TRUE(e->hpBar);

  e->OnTriggerEnter2D(arm);
  EXPECT_EQ(e->HP, 2);
  EXPECT_FLOAT_EQ(e->hpBar->value, 2.0f / 3.0f);
  // Steps are 1/60 s here. The stun outlasts three of them but is over after the 0.2 s runs below,
  // so the hits that count take HP from 3 to 2, 1 and 0.
  step(3);  // 0.05 s: still stunned
  e->OnTriggerEnter2D(arm);
  EXPECT_EQ(e->HP, 2);
  step(1);
  EXPECT_GT(e->rb->velocity().x, 0);  // knocked away from the hit

  run(0.2f);
  e->OnTriggerEnter2D(arm);
  EXPECT_EQ(e->HP, 1);
  EXPECT_FLOAT_EQ(e->hpBar->value, 1.0f / 3.0f);
  run(0.2f);
  // Noted before the last hit, because the enemy is gone by the time its effects are looked for.
  const engine::Vector3 last = e->transform().position();
  e->OnTriggerEnter2D(arm);
  // The kill is told during the hit, while the sender still exists; the object itself goes with
  // the next step.
  EXPECT_EQ(kills->count, 1);
  EXPECT_EQ(kills->lastSender, e);
  step();
  EXPECT_FALSE(body);
  int effects = 0;
  for (GameObject* go : liveObjects()) {
    const std::string& n = go->name();
    // Matching the start of the name also finds copies that have something added to it.
    if (n.rfind("EnemyDieGearParticle", 0) == 0 || n.rfind("SmokeEnemy", 0) == 0) {
      ++effects;
      EXPECT_NEAR(go->transform().position().x, last.x, 1e-4);
    }
  }
  EXPECT_EQ(effects, 2);
}

TEST_F(EnemyTest, ABombKillsAtOnceUnlessTheEnemyIsStunned) {
  auto* kills = counter(GameEvent::OnEnemyKilled);
  auto* gunner = enemy("Enemy4", {0, 0, 0});
  EXPECT_EQ(gunner->HP, 7);
  engine::Collider2D& arm = hitter("ArmWaveAttack", "BulletPlayer", {-1, 0.5f, 0});
  engine::Collider2D& bomb = hitter("Bomb", "BulletPlayer", {-1, 0.5f, 0});
  gunner->OnTriggerEnter2D(arm);
  gunner->OnTriggerEnter2D(bomb);  // lands during the stun
  // The arm took one of the seven points and the bomb none, since the stun shields against it as
  // well. Once the stun is over the same bomb kills outright, with six points left.
  EXPECT_EQ(gunner->HP, 6);
  run(0.2f);
  gunner->OnTriggerEnter2D(bomb);
  EXPECT_EQ(kills->count, 1);
}

TEST_F(EnemyTest, AHotFloorKillsEvenDuringTheStunAndTheNailBallSurvivesEverything) {
  auto* kills = counter(GameEvent::OnEnemyKilled);
  auto* walker = enemy("Enemy1", {0, 0, 0});
  auto* ball = enemy("Enemy10", {5, 0, 0});
  EXPECT_TRUE(ball->isDangerNailBall);
  EXPECT_FALSE(ball->hpBar);
  engine::Collider2D& arm = hitter("ArmWaveAttack", "BulletPlayer", {1, 0.5f, 0});
  engine::Collider2D& bomb = hitter("Bomb", "BulletPlayer", {1, 0.5f, 0});
  engine::Collider2D& floor = hitter("DangerPlatform", "DangerPlatform", {1, 0.5f, 0});
  walker->OnTriggerEnter2D(arm);
  // The floor ignores the stun that the arm has just begun. The walker still exists until the
  // frame ends, so the second touch shows that a dead enemy does not report its death twice.
  walker->OnTriggerEnter2D(floor);
  walker->OnTriggerEnter2D(floor);  // the same frame: one death only
  EXPECT_EQ(kills->count, 1);
  for (engine::Collider2D* c : {&arm, &bomb, &floor}) ball->OnTriggerEnter2D(*c);
  // The nail ball has hit points but loses none, and it has no bar to show them.
  EXPECT_EQ(ball->HP, 3);
  EXPECT_EQ(kills->count, 1);
}

TEST_F(EnemyTest, TheOneShotSwitchMakesEveryHitKill) {
  auto* debug = object("GameDebug")->addComponent<GameDebug>();
  debug->enemyOneShootKill = true;
  auto* kills = counter(GameEvent::OnEnemyKilled);
  auto* boss = enemy("EnemyBoss", {0, 0, 0});
  EXPECT_EQ(boss->HP, 6);
  // The boss has six hit points and the arm normally takes one, so a kill at the first touch can
  // come from nothing but the switch.
  boss->OnTriggerEnter2D(hitter("ArmWaveAttack", "BulletPlayer", {1, 0.5f, 0}));
  EXPECT_EQ(kills->count, 1);
}

TEST_F(EnemyTest, AGunnerFacesItsDirectionAtItsFirstFrameOrKeepsItsLook) {
  auto* left = enemy("Enemy4", {0, 0, 0}, -1);
  auto* kept = enemy("Enemy4", {4, 0, 0}, 0);
  // The turn to face dir happens in the first frame and not in Init, so the look is checked after
  // a step.
  step();
  EXPECT_FALSE(left->isFaceingRight);
  EXPECT_NEAR(left->body->transform().eulerAngles().y, 180, 1e-3);
  EXPECT_TRUE(kept->isFaceingRight);
  EXPECT_NEAR(kept->body->transform().eulerAngles().y, 0, 1e-3);
}

TEST_F(EnemyTest, AGunnerWarnsInTheLastSecondAndFiresEveryFourAndAHalfSeconds) {
  auto* gunner = enemy("Enemy4", {0, 0, 0}, -1);
  GameObject* warning = gunner->shootReady.get();
  ASSERT_NE(warning, nullptr);
  // With 4.5 s between shots the warning is due at 3.5 s: nothing shows at 3.4, it is lit at 3.6,
  // and by 4.6 the shot is out and the warning dark.
  run(3.4f);
  EXPECT_FALSE(warning->activeSelf());
  EXPECT_EQ(active("BulletEnemy2"), 0);
  run(0.2f);
  EXPECT_TRUE(warning->activeSelf());
  run(1.0f);
  EXPECT_FALSE(warning->activeSelf());
  ASSERT_EQ(active("BulletEnemy2"), 1);
  for (GameObject* go : liveObjects())
    if (go->name() == "BulletEnemy2" && go->activeInHierarchy()) {
      EXPECT_NEAR(go->getComponent<engine::Rigidbody2D>()->velocity().x, -3, 1e-4);
      EXPECT_EQ(go->getComponent<engine::Rigidbody2D>()->velocity().y, 0);
    }

  GameData::pause = true;  // no counting while paused
  const float counted = gunner->shootTimeJS;
  // Longer than a whole cycle, so a timer that went on counting could not go unnoticed.
  run(5);
  EXPECT_FLOAT_EQ(gunner->shootTimeJS, counted);
}

TEST_F(EnemyTest, PausedWalkersStandStill) {
  auto* e = enemy("Enemy1", {0, 0, 0}, 1);
  run(0.3f);
  GameData::pause = true;
  run(0.2f);
  EXPECT_EQ(e->rb->velocity().x, 0);
  EXPECT_FALSE(e->isWalking);
}

TEST_F(EnemyTest, TheBossFiresAtWhereTheRobotIs) {
  GameObject* robot = object("robot");
  robot->transform().setPosition({-6, 4});
  auto* boss = enemy("EnemyBoss", {0, 0, 0}, -1);
  // A bare object does as the target, since its position is what the aim needs.
  boss->target = robot;
  boss->shootTimeJS = boss->shootTimeSpace;  // due now
  step();
  GameObject* bullet = nullptr;
  for (GameObject* go : liveObjects())
    if (go->name() == "BulletEnemy2" && go->activeInHierarchy()) bullet = go;
  ASSERT_NE(bullet, nullptr);
  // The aim runs from the firing point, not from the boss's feet, and is scaled to the bullet
  // speed of 3 whatever the distance.
  const engine::Vector3 m = boss->firePoint->transform().position();
  const engine::Vector2 want = engine::Vector2{-6 - m.x, 4 - m.y}.normalized() * 3;
  const engine::Vector2 v = bullet->getComponent<engine::Rigidbody2D>()->velocity();
  EXPECT_NEAR(v.x, want.x, 0.05f);
  EXPECT_NEAR(v.y, want.y, 0.05f);
}

TEST_F(EnemyTest, AnEnemyKnockedOutOfTheLevelDiesThereAndTheNailBallJustGoes) {
  // A level whose every enemy must die could otherwise never be completed.
  auto* level = object("level")->addComponent<PlatformLevelInfo>();
  // The bottom edge is y 0, so an enemy is lost below -2: at -1.5 it is kept, at -2.5 it goes. X
  // 40 lies beyond the floor's end at 30, so nothing holds it up there.
  level->bounds = {-30, 0, 60, 12};
  auto* kills = counter(GameEvent::OnEnemyKilled);
  struct Case {
    const char* kind;
    engine::Vector3 at;  // the fall out is more than 2 below the bounds, beside the ground
    bool gone;
    int killsAfter;
  };
  // One counter runs through the whole table, so killsAfter is a running total: the Enemy4 makes
  // it 1, the Enemy1 makes it 2, and the nail ball goes without changing it.
  const Case cases[] = {{"Enemy4", {10, 0, 0}, false, 0},      // standing on the ground
                        {"Enemy4", {40, -1.5f, 0}, false, 0},  // falling, not yet lost
                        {"Enemy4", {40, -2.5f, 0}, true, 1},
                        {"Enemy1", {40, -2.5f, 0}, true, 2},
                        {"Enemy10", {40, -2.5f, 0}, true, 2}};  // not counted, so no kill told
  for (const Case& c : cases) {
    EnemyBase* e = enemy(c.kind, c.at);
    // Without gravity the enemy stays at the height its case names; otherwise the two steps would
    // move it. The check allows for kinds that have no rigid body.
    if (auto* body = e->rb.get()) body->setGravityScale(0);  // held where it was put
    engine::Ref<GameObject> held = &e->gameObject();
    step();
    step();
    EXPECT_EQ(!held, c.gone) << c.kind << " at " << c.at.y;
    EXPECT_EQ(kills->count, c.killsAfter) << c.kind << " at " << c.at.y;
    // A survivor is cleared away so that it cannot fall out during a later case. Destroying it
    // this way tells no kill, and the step after it lets the removal take effect.
    if (held) engine::Destroy(held.get());
    step();
  }
}

}  // namespace
}  // namespace stage_test
