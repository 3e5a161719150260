// The stage's debug drawing: the shooters' sight lines, the walkers'
// headings and the edge markers, only while the drawing is on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Gizmos.hpp"
#include "engine/core/Transform.hpp"
#include "game/robotgame/src/marvokPlatform/Enemy1.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBoss.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyEdge.hpp"
#include "game/robotgame/src/marvokPlatform/stage/StageGizmos.hpp"
#include "tests/game/robotgame/src/marvokPlatform/StageTest.hpp"

namespace stage_test {
namespace {

using engine::Gizmos;
using engine::GizmoShape;
using engine::Vector3;

// A pooled stage with one StageGizmos object, which does the drawing. The tests place enemies or
// markers, step the world and then look among the current shapes.
class StageGizmosTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    makePool();
    // The top of this ground is at y 0, the height at which the tests put the enemies' feet.
    ground({0, -0.5f}, {60, 1});
    object("StageGizmos")->addComponent<StageGizmos>();
  }
  template <typename T>
  T* enemy(const std::string& kind, Vector3 feet, float dirX) {
    // The direction is in place before Init runs and is set once more after it, so the caller's
    // value holds whatever Init does.
    auto* e = spawn(kind, feet)->getComponent<T>();
    e->dir.x = dirX;
    e->Init();
    e->dir.x = dirX;  // a walker's Init may draw one; the case wants its own
    return e;
  }
  // The lines that start at `from` (within a hundredth of a unit).
  static std::vector<GizmoShape> linesFrom(Vector3 from) {
    std::vector<GizmoShape> out;
    // Compares just the start of a line, in x and y. A line that merely ends at the point is not
    // found.
    for (const GizmoShape& s : Gizmos::currentShapes())
      if (s.kind == GizmoShape::Kind::Line && std::fabs(s.a.x - from.x) < 0.01f && std::fabs(s.a.y - from.y) < 0.01f)
        out.push_back(s);
    return out;
  }
};

TEST_F(StageGizmosTest, NothingIsDrawnWhileTheDrawingIsOff) {
  // A gunner would have a sight line to draw, so an empty list is due to the drawing being off.
  enemy<Enemy4>("Enemy4", {0, 0, 0}, -1);
  step(2);
  EXPECT_TRUE(Gizmos::currentShapes().empty());
}

TEST_F(StageGizmosTest, AGunnerLooksStraightAheadTheWayItFacesAndRedInTheLastSecond) {
  Gizmos::setEnabled(true);
  auto* gunner = enemy<Enemy4>("Enemy4", {0, 0, 0}, -1);
  step(2);
  const Vector3 muzzle = gunner->firePoint->transform().position();
  std::vector<GizmoShape> sight = linesFrom(muzzle);
  ASSERT_EQ(sight.size(), 1u);
  // Eight units to the left, level with the muzzle, as the gunner faces -1.
  EXPECT_NEAR(sight[0].b.x, muzzle.x - 8, 1e-4f);
  EXPECT_NEAR(sight[0].b.y, muzzle.y, 1e-4f);
  EXPECT_LT(sight[0].color.g, 0.7f);
  EXPECT_GT(sight[0].color.g, 0.5f);  // orange while counting
  // Leaves half a second of the count before the shot, well inside the last second.
  gunner->shootTimeJS = gunner->shootTimeSpace - 0.5f;
  step();
  sight = linesFrom(gunner->firePoint->transform().position());
  ASSERT_EQ(sight.size(), 1u);
  EXPECT_LT(sight[0].color.g, 0.3f);  // red: a shot is coming
}

TEST_F(StageGizmosTest, TheBossLooksAtItsTargetAndAWalkerShowsItsHeading) {
  Gizmos::setEnabled(true);
  // The boss faces right while its target is to the left and higher up, so a line drawn along its
  // heading would fail the checks.
  auto* boss = enemy<EnemyBoss>("EnemyBoss", {0, 0, 0}, 1);
  engine::GameObject* target = object("Robot");
  target->transform().setPosition({-5, 2, 0});
  boss->target = target;
  auto* walker = enemy<Enemy1>("Enemy1", {10, 0, 0}, 1);
  step();
  std::vector<GizmoShape> sight = linesFrom(boss->firePoint->transform().position());
  ASSERT_EQ(sight.size(), 1u);
  EXPECT_NEAR(sight[0].b.x, -5, 1e-4f);
  EXPECT_NEAR(sight[0].b.y, 2, 1e-4f);
  // Read after the step, since a walker moves; its line starts where it is now.
  const Vector3 at = walker->transform().position();
  std::vector<GizmoShape> heading = linesFrom(at);
  ASSERT_EQ(heading.size(), 1u);
  EXPECT_NEAR(heading[0].b.x, at.x + 0.7f, 1e-4f);  // pointing right
  walker->dir.x = -1;
  step();
  heading = linesFrom(walker->transform().position());
  ASSERT_EQ(heading.size(), 1u);
  EXPECT_LT(heading[0].b.x, walker->transform().position().x);
}

TEST_F(StageGizmosTest, EdgeMarkersArePostsInTheirSpawnIdsColourWithATickInward) {
  Gizmos::setEnabled(true);
  struct Case {
    EnemyEdgeType type;
    int id;
    float tick;  // the tick's x offset at the post's top; 0 for none
  };
  // A tick points inward: right from a left edge, left from a right edge. The Up marker has none.
  const Case cases[] = {{EnemyEdgeType::Left, 3, 0.25f}, {EnemyEdgeType::Right, 4, -0.25f}, {EnemyEdgeType::Up, 5, 0}};
  // The markers stand at x -6, -3 and 0, far enough apart for linesFrom not to mix them up. The
  // second loop goes through the same places.
  float x = -6;
  for (const Case& c : cases) {
    engine::GameObject* go = spawn("EnemyEdge", {x, 1, 0});
    auto* edge = go->getComponent<EnemyEdge>();
    edge->edgeType = c.type;
    edge->id = c.id;
    x += 3;
  }
  step();
  x = -6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The post reaches 0.4 below and above the marker's y of 1, so from 0.6 to 1.4.
    std::vector<GizmoShape> post = linesFrom({x, 0.6f, 0});
    ASSERT_EQ(post.size(), 1u);
    EXPECT_NEAR(post[0].b.y, 1.4f, 1e-4f);
    EXPECT_EQ(post[0].color, StageGizmos::idColor(c.id));
    // The tick starts at the post's top. The post itself ends there, so it is not counted.
    std::vector<GizmoShape> tick = linesFrom({x, 1.4f, 0});
    if (c.tick != 0) {
      ASSERT_EQ(tick.size(), 1u);
      EXPECT_NEAR(tick[0].b.x, x + c.tick, 1e-4f);
    } else {
      EXPECT_TRUE(tick.empty());
    }
    x += 3;
  }
  // Neighbouring ids must be told apart by colour.
  EXPECT_NE(StageGizmos::idColor(3), StageGizmos::idColor(4));
  EXPECT_EQ(StageGizmos::idColor(-1), StageGizmos::idColor(5));  // negative ids still get a colour
}

}  // namespace
}  // namespace stage_test
