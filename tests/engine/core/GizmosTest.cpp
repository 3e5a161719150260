// The debug drawing's shapes: nothing while off, one frame's worth while on,
// and what a physics step draws kept until the next step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Gizmos.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeInfo.hpp"
#include "tests/support/EngineTest.hpp"

namespace {

using engine::Color;
using engine::Gizmos;
using engine::GizmoShape;

class GizmosTest : public testing_support::EngineTest {};

// Draws a line every frame, and a circle in every physics step.
class Drawer : public engine::Component {
  GRENDIVAR_COMPONENT(Drawer)

 public:
  int linesPerFrame = 1;
  void Update() override {
    for (int i = 0; i < linesPerFrame; ++i) Gizmos::line({0, 0, 0}, {1, 0, 0}, Color::white());
  }
  void FixedUpdate() override { Gizmos::circle({0, 0, 0}, 0.5f, Color::red()); }
  static void declare(engine::TypeBuilder<Drawer>&) {}
};
GRENDIVAR_DEFINE_COMPONENT(Drawer, engine::Component)

int count(GizmoShape::Kind kind) {
  int n = 0;
  for (const GizmoShape& s : Gizmos::currentShapes()) n += s.kind == kind ? 1 : 0;
  return n;
}

TEST_F(GizmosTest, OffByDefaultAndNothingIsKeptWhileOff) {
  EXPECT_FALSE(Gizmos::enabled());
  Gizmos::line({0, 0, 0}, {1, 1, 0}, Color::white());
  Gizmos::setEnabled(true);
  EXPECT_TRUE(Gizmos::currentShapes().empty());
}

TEST_F(GizmosTest, FrameShapesLastTheirFrameAndStepShapesUntilTheNextStep) {
  Gizmos::setEnabled(true);
  world().createGameObject("Drawer")->addComponent<Drawer>();
  step(1, 0.02f);  // one fixed step
  EXPECT_EQ(count(GizmoShape::Kind::Line), 1);
  EXPECT_EQ(count(GizmoShape::Kind::Circle), 1);
  step(1, 0.005f);  // a frame without a fixed step: the circle stays, the line is this frame's
  EXPECT_EQ(count(GizmoShape::Kind::Line), 1);
  EXPECT_EQ(count(GizmoShape::Kind::Circle), 1);
  step(1, 0.05f);  // two fixed steps: only the last one's circle
  EXPECT_EQ(count(GizmoShape::Kind::Circle), 1);
  EXPECT_EQ(count(GizmoShape::Kind::Line), 1);
}

TEST_F(GizmosTest, ShapesOfAnEarlierFrameAreNotShownAndOffClearsEverything) {
  Gizmos::setEnabled(true);
  world().step(0.005f);
  Gizmos::line({0, 0, 0}, {1, 0, 0}, Color::white());
  EXPECT_EQ(Gizmos::currentShapes().size(), 1u);
  world().step(0.005f);  // nobody drew this frame
  EXPECT_TRUE(Gizmos::currentShapes().empty());
  Gizmos::line({0, 0, 0}, {1, 0, 0}, Color::white());
  Gizmos::setEnabled(false);
  Gizmos::setEnabled(true);
  EXPECT_TRUE(Gizmos::currentShapes().empty());
}

TEST_F(GizmosTest, ShapesThatCannotBeDrawnAreRefused) {
  Gizmos::setEnabled(true);
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Gizmos::line({nan, 0, 0}, {1, 0, 0}, Color::white());
  Gizmos::line({0, 0, 0}, {inf, 0, 0}, Color::white());
  Gizmos::circle({0, 0, 0}, -1, Color::white());
  Gizmos::circle({0, 0, 0}, nan, Color::white());
  EXPECT_TRUE(Gizmos::currentShapes().empty());
  Gizmos::cross({2, 3, 0}, 0.5f, Color::white());
  ASSERT_EQ(Gizmos::currentShapes().size(), 2u);
  EXPECT_FLOAT_EQ(Gizmos::currentShapes()[0].a.x, 1.5f);
  EXPECT_FLOAT_EQ(Gizmos::currentShapes()[1].b.y, 3.5f);
}

TEST_F(GizmosTest, AFrameKeepsAtMostTwentyThousandShapes) {
  Gizmos::setEnabled(true);
  auto* d = world().createGameObject("Drawer")->addComponent<Drawer>();
  d->linesPerFrame = 25000;
  step(1, 0.005f);
  EXPECT_EQ(Gizmos::currentShapes().size(), 20000u);
}

TEST_F(GizmosTest, AFreshWorldStartsWithTheDrawingOff) {
  Gizmos::setEnabled(true);
  freshWorld();
  EXPECT_FALSE(Gizmos::enabled());
}

}  // namespace
