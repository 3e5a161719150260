// Level ground from tile rows, and physics read from content files.
#include <gtest/gtest.h>

#include "engine/core/Template.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/TileGroundCollider2D.hpp"
#include "tests/engine/physics/PhysicsTest.hpp"

using engine::Rect;
using engine::TileGroundCollider2D;
using engine::Vector2;
using physics_test::ContactLog;
using physics_test::PhysicsTest;
namespace layers = engine::layers;

namespace {

class TileGroundTest : public PhysicsTest {};

std::vector<Rect> merged(std::vector<std::string> rows, Vector2 cell = {1, 1}) {
  engine::GameObject* go = engine::World::current().createGameObject("Ground");
  auto* t = go->addComponent<TileGroundCollider2D>();
  t->setCellSize(cell);
  t->setRows(std::move(rows));
  return t->boxes();
}

}  // namespace

TEST_F(TileGroundTest, RunsMergeIntoFewBoxes) {
  struct Case {
    std::vector<std::string> rows;
    std::vector<Rect> boxes;  // x, y (bottom), width, height
  };
  const Case cases[] = {
      {{}, {}},
      {{"....", "    "}, {}},
      {{"#"}, {{0, -1, 1, 1}}},
      // A floor of 200 tiles, two deep, is one box.
      {{std::string(200, '#'), std::string(200, '#')}, {{0, -2, 200, 2}}},
      // A gap splits a row; equal runs below join the box above.
      {{"##.##", "##.##"}, {{0, -2, 2, 2}, {3, -2, 2, 2}}},
      // A step: the top run stays its own box, the wider run below is one.
      {{"##..", "####", "####"}, {{0, -1, 2, 1}, {0, -3, 4, 2}}},
      // Rows of different lengths; any character but '.' and ' ' is solid.
      {{"ab", "x"}, {{0, -1, 2, 1}, {0, -2, 1, 1}}},
      // A pillar on a floor.
      {{".#.", ".#.", "###"}, {{1, -2, 1, 2}, {0, -3, 3, 1}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(merged(c.rows), c.boxes) << (c.rows.empty() ? "<empty>" : c.rows.front());
  }
  EXPECT_EQ(merged({"##", "##"}, {0.5f, 0.25f}), (std::vector<Rect>{{0, -0.5f, 1, 0.5f}}));
}

TEST_F(TileGroundTest, TilesFromAMapAndWrongSizesAreRefused) {
  engine::GameObject* go = world().createGameObject("Ground");
  auto* t = go->addComponent<TileGroundCollider2D>();
  t->setTiles(3, 2, {1, 1, 0, 1, 1, 1});
  EXPECT_EQ(t->rows(), (std::vector<std::string>{"##.", "###"}));
  t->setTiles(3, 2, {1, 1});
  EXPECT_TRUE(log().contains("TileGroundCollider2D.setTiles: 2 cells given for a 3 x 2 map"));
  EXPECT_EQ(t->rows(), (std::vector<std::string>{"##.", "###"}));
  steps(1);
  EXPECT_EQ(t->builtShapeCount(), 2);
  // The object sits at the map's top-left corner.
  EXPECT_NE(engine::Physics2D::overlapCircle({2.5f, -1.5f}, 0.1f), nullptr);
  EXPECT_EQ(engine::Physics2D::overlapCircle({2.5f, -0.5f}, 0.1f), nullptr);
}

TEST_F(TileGroundTest, ALevelFromContentFallsMovesAndReports) {
  const engine::Template* level = engine::Template::load("physics/Level");
  ASSERT_NE(level, nullptr);
  engine::GameObject* root = level->instantiate();
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(log().contains("field"));  // every field was understood

  auto* robot = root->findChild("Robot")->getComponent<engine::Rigidbody2D>();
  auto* lift = root->findChild("PlaneMove")->getComponent<engine::Rigidbody2D>();
  auto* gold = root->findChild("Gold")->getComponent<engine::Collider2D>();
  ASSERT_TRUE(robot && lift && gold);
  EXPECT_EQ(robot->gameObject().layer(), layers::Player);
  EXPECT_EQ(lift->bodyType(), engine::RigidbodyType2D::Kinematic);
  EXPECT_TRUE(gold->isTrigger());
  ContactLog* log = logOn(&robot->gameObject());

  steps(10);
  EXPECT_NEAR(robot->velocity().y, -2 * 9.81f * 0.2f, 1e-3f);  // gravity scale 2
  steps(90);
  EXPECT_NEAR(lift->transform().position().x, 4.0f, 1e-3f);
  // The box's offset puts the robot's pivot at its feet, on the ground's top.
  EXPECT_NEAR(robot->transform().position().y, 0.0f, 0.03f);
  EXPECT_EQ(log->events, (std::vector<std::string>{"TriggerEnter Gold/Gold", "CollisionEnter Ground/Untagged"}));
}
