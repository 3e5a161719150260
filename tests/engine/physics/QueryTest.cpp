// Circle overlap queries: the robot's ground probe, the walkers' wall probes
// and the bomb's blast.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Gizmos.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/TileGroundCollider2D.hpp"
#include "tests/engine/physics/PhysicsTest.hpp"

using engine::Collider2D;
using engine::LayerMask;
using engine::Physics2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using physics_test::PhysicsTest;
namespace layers = engine::layers;

namespace {

// Gives each test the same crowded scene: a circle of radius 0.5 at the origin touches all five
// shapes, and each has a layer of its own, so the mask alone decides which are found.
class QueryTest : public PhysicsTest {
 protected:
  // Five colliders around the origin, one per role, created in this order.
  void SetUp() override {
    // Comes first because the helpers below create their objects in the fixture's world.
    PhysicsTest::SetUp();
    object("Floor", {-1, -0.4f}, layers::Ground)->addComponent<engine::TileGroundCollider2D>()->setRows({"##"});
    box("Platform", {0.3f, 0}, {1, 0.2f}, RigidbodyType2D::Kinematic, layers::PlaneMove);
    wall("Coin", {-0.3f, 0}, {0.5f, 0.5f}, true, layers::Pickup);
    wall("Wall", {0, 0.3f}, {0.2f, 0.2f}, false, layers::Wall);
    wall("Marker", {0, 0}, {0.1f, 0.1f}, true, layers::IgnoreRaycast);
  }
  // Joins the names in the order found, so comparing the text checks the order of the results as
  // well as which colliders they are.
  static std::string names(const std::vector<Collider2D*>& found) {
    std::string out;
    for (Collider2D* c : found) out += (out.empty() ? "" : ",") + c->gameObject().name();
    return out;
  }
};

}  // namespace

TEST_F(QueryTest, LayerMasksChooseWhatACircleFinds) {
  struct Case {
    uint32_t mask;
    const char* expected;
  };
  using layers::bit;
  // A layer that nothing uses adds nothing: Wall with Enemy finds just the wall. The marker on
  // IgnoreRaycast is missing from DefaultLayers and turns up only under AllLayers.
  const Case cases[] = {
      {bit(layers::Ground), "Floor"},
      {bit(layers::Ground) | bit(layers::PlaneMove), "Floor,Platform"},
      {bit(layers::PlaneMove), "Platform"},
      {bit(layers::Pickup), "Coin"},  // triggers count
      {bit(layers::Wall) | bit(layers::Enemy), "Wall"},
      {bit(layers::Enemy), ""},
      {0, ""},
      {Physics2D::DefaultLayers.value, "Floor,Platform,Coin,Wall"},
      {Physics2D::AllLayers.value, "Floor,Platform,Coin,Wall,Marker"},
  };
  for (const Case& c : cases) {
    std::vector<Collider2D*> all = Physics2D::overlapCircleAll({0, 0}, 0.5f, LayerMask{c.mask});
    EXPECT_EQ(names(all), c.expected) << "mask " << c.mask;
    Collider2D* first = Physics2D::overlapCircle({0, 0}, 0.5f, LayerMask{c.mask});
    // The single query must agree with the head of the full list. The empty case is tested first
    // because front() on an empty vector is undefined.
    EXPECT_EQ(first, all.empty() ? nullptr : all.front()) << "mask " << c.mask;
  }
}

TEST_F(QueryTest, TheCircleMustTouchTheShapeNotJustItsBounds) {
  const LayerMask wallOnly{layers::bit(layers::Wall)};
  // The wall spans x -0.1..0.1, y 0.2..0.4.
  EXPECT_NE(Physics2D::overlapCircle({0.25f, 0.3f}, 0.16f, wallOnly), nullptr);
  // The centre is 0.25 - 0.1 = 0.15 from the wall's right edge: 0.16 reaches it, 0.13 stops 0.02
  // short.
  EXPECT_EQ(Physics2D::overlapCircle({0.25f, 0.3f}, 0.13f, wallOnly), nullptr);
  // Near the corner the bounding square touches but the circle does not.
  EXPECT_EQ(Physics2D::overlapCircle({0.26f, 0.56f}, 0.2f, wallOnly), nullptr);
  // The centre is inside the wall and the mask takes every layer, so only the negative radius can
  // explain finding nothing.
  EXPECT_EQ(Physics2D::overlapCircle({0, 0.3f}, -1.0f, Physics2D::AllLayers), nullptr);
}

TEST_F(QueryTest, QueriesFollowLayersEnablingAndMovesAtOnce) {
  const LayerMask ground{layers::bit(layers::Ground)};
  auto* coin = world().createGameObject("Coin2")->addComponent<engine::CircleCollider2D>();
  coin->gameObject().setLayer(layers::Ground);
  coin->transform().setPosition({5, 5, 0});
  // New colliders are found before any physics step.
  EXPECT_EQ(Physics2D::overlapCircle({5, 5}, 0.1f, ground), coin);

  // The coin stays where it is and no step runs, so the miss that follows comes from the layer
  // alone.
  coin->gameObject().setLayer(layers::Pickup);  // the query reads the object's layer
  EXPECT_EQ(Physics2D::overlapCircle({5, 5}, 0.1f, ground), nullptr);

  // From here the mask is AllLayers, so a miss can no longer be due to the coin's layer.
  coin->setEnabled(false);
  EXPECT_EQ(Physics2D::overlapCircle({5, 5}, 0.1f, Physics2D::AllLayers), nullptr);
  coin->setEnabled(true);
  coin->transform().setPosition({8, 5, 0});
  // Passes the move on to the physics without running a step.
  Physics2D::syncTransforms();
  EXPECT_EQ(Physics2D::overlapCircle({8, 5}, 0.1f, Physics2D::AllLayers), coin);
  // The collider itself is still enabled and in place; its object being inactive is enough to hide
  // it.
  coin->gameObject().setActive(false);
  EXPECT_TRUE(Physics2D::overlapCircleAll({8, 5}, 0.1f, Physics2D::AllLayers).empty());
}

TEST_F(QueryTest, WithTheDebugDrawingOnEveryQueryDrawsItsCircleRedWhenItFoundSomething) {
  using engine::GizmoShape;
  using engine::Gizmos;
  Physics2D::overlapCircle({0, 0}, 0.5f);
  EXPECT_TRUE(Gizmos::currentShapes().empty());  // off: nothing kept
  Gizmos::setEnabled(true);
  // One query of each kind, so both are shown to draw. The first reaches the wall, whose lower
  // edge is at y 0.2; the second is far from the whole scene.
  Physics2D::overlapCircle({0, 0}, 0.5f, LayerMask{layers::bit(layers::Wall)});
  Physics2D::overlapCircleAll({5, 5}, 0.25f);
  std::vector<GizmoShape> shapes = Gizmos::currentShapes();
  // Stops the test here if a shape is missing, since the lines below index both. Shapes are
  // expected in the order of the queries.
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].kind, GizmoShape::Kind::Circle);
  EXPECT_FLOAT_EQ(shapes[0].radius, 0.5f);
  EXPECT_GT(shapes[0].color.r, 0.9f);  // found the wall: red
  EXPECT_FLOAT_EQ(shapes[1].a.x, 5);
  EXPECT_FLOAT_EQ(shapes[1].radius, 0.25f);
  EXPECT_GT(shapes[1].color.g, 0.8f);  // found nothing: green
  EXPECT_LT(shapes[1].color.r, 0.5f);
}
