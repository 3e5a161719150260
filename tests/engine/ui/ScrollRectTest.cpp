// Scroll lists: dragging the content, the clamp at both ends, inertia after
// the release, the spring of an elastic list, the wheel, and the clicks of
// the entries inside.
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "tests/engine/ui/UiTest.hpp"

using engine::Vector2;

namespace {

class ScrollRectTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::Canvas* canvas = makeCanvas();
    // A 200 x 300 view in the middle of the screen (700..900, 250..550) over
    // a list of ten 100-high rows, the first row at the top.
    engine::Image* view = makeImage("View", canvas->gameObject(), {0, 0}, {200, 300});
    view->gameObject().addComponent<engine::RectMask>();
    scroll = view->gameObject().addComponent<engine::ScrollRect>();
    engine::GameObject* content = makeElement("Content", view->gameObject(), {0, 0}, {0, 1000});
    engine::RectTransform* c = content->rectTransform();
    c->setAnchorMin({0, 1});
    c->setAnchorMax({1, 1});
    c->setPivot({0.5f, 1});
    c->setAnchoredPosition({0, 0});
    scroll->content = c;
    for (int i = 0; i < 10; ++i) {
      engine::Image* row = makeImage("Row" + std::to_string(i), *content, {0, -50.0f - 100 * i}, {200, 100});
      row->rectTransform()->setAnchorMin({0.5f, 1});
      row->rectTransform()->setAnchorMax({0.5f, 1});
      auto* b = row->gameObject().addComponent<engine::Button>();
      b->addListener([this, i] { clicked.push_back(i); });
    }
    step();
  }
  float y() const { return scroll->content->anchoredPosition().y; }
  // Presses at `from`, moves there in `steps` frames, and lets go.
  void dragBy(Vector2 from, Vector2 by, int steps, bool release = true) {
    mouseDown(from);
    for (int i = 1; i <= steps; ++i) mouseMove(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
    if (release) mouseUp(from + by);
  }
  engine::ScrollRect* scroll = nullptr;
  std::vector<int> clicked;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointer) {
  scroll->inertia = false;
  dragBy({800, 300}, {0, 150}, 5);
  EXPECT_NEAR(y(), 150, 1e-3f);
  EXPECT_TRUE(clicked.empty()) << "a drag is no click";
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollRectTest, AClampedListStopsAtBothEnds) {
  dragBy({800, 400}, {0, -120}, 4);  // pulling the first row down
  EXPECT_NEAR(y(), 0, 1e-3f);
  dragBy({800, 260}, {0, 280}, 4);
  dragBy({800, 260}, {0, 280}, 4);
  dragBy({800, 260}, {0, 280}, 4);
  EXPECT_NEAR(y(), 700, 1e-3f) << "the last row at the bottom of the view";
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollRectTest, AFlickGlidesOnAndSlowsDownWithinTheEnds) {
  dragBy({800, 300}, {0, 120}, 3);  // 40 pixels a frame at 60 frames a second
  float atRelease = y();
  step();
  float after1 = y();
  EXPECT_GT(after1, atRelease) << "the list glides on after the release";
  step(5);
  float speed1 = y() - after1;
  step(5);
  float before = y();
  step(5);
  float speed2 = y() - before;
  EXPECT_LT(speed2, speed1) << "and slows down";
  step(600);
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
  EXPECT_LE(y(), 700.001f);
  // A flick hard enough to run past the end stops at it.
  for (int i = 0; i < 3; ++i) dragBy({800, 260}, {0, 280}, 2);
  step(120);
  EXPECT_NEAR(y(), 700, 1e-3f);
}

TEST_F(ScrollRectTest, ANewPressStopsTheGlide) {
  dragBy({800, 300}, {0, 120}, 3);
  step(2);
  mouseDown({800, 300});
  float held = y();
  step(10);
  EXPECT_NEAR(y(), held, 1e-3f);
  mouseUp({800, 300});
}

TEST_F(ScrollRectTest, WithoutInertiaTheListStopsAtTheRelease) {
  scroll->inertia = false;
  dragBy({800, 300}, {0, 120}, 3);
  float atRelease = y();
  step(10);
  EXPECT_NEAR(y(), atRelease, 1e-3f);
}

TEST_F(ScrollRectTest, AnElasticListStretchesPastTheEndAndSpringsBack) {
  scroll->movementType = engine::MovementType::Elastic;
  dragBy({800, 400}, {0, -100}, 4, false);
  EXPECT_LT(y(), 0) << "pulled past the top";
  EXPECT_GT(y(), -100) << "but less than the pointer moved";
  mouseUp({800, 300});
  step(60);
  EXPECT_NEAR(y(), 0, 1e-3f);
}

TEST_F(ScrollRectTest, EntriesAreClickedByATapButNotByADrag) {
  scroll->inertia = false;
  click({800, 520});  // the first row: 450..550
  EXPECT_EQ(clicked, std::vector<int>{0});
  dragBy({800, 420}, {0, 30}, 3);  // starts on the second row
  EXPECT_EQ(clicked, std::vector<int>{0});
  EXPECT_NEAR(y(), 30, 1e-3f);
  auto* row1 = scroll->content->gameObject().findChild("Row1")->getComponent<engine::Button>();
  EXPECT_FALSE(row1->isPressed()) << "the row let go when the list took the drag";
  // After scrolling by 30 the second row spans 380..480.
  click({800, 470});
  EXPECT_EQ(clicked, (std::vector<int>{0, 1}));
}

TEST_F(ScrollRectTest, RowsOutsideTheViewCannotBeClicked) {
  // Row 3 is laid out at 50..150, below the view (which ends at 250): masked.
  click({800, 100});
  EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollRectTest, TheWheelScrollsWithinTheEnds) {
  mouseMove({800, 400});
  mouse().queueScroll({0, -2});  // towards the player: further down the list
  step();
  EXPECT_NEAR(y(), 40, 1e-3f);
  mouse().queueScroll({0, 10});
  step();
  EXPECT_NEAR(y(), 0, 1e-3f);
}

TEST_F(ScrollRectTest, NormalisedPositionReadsAndSetsTheScroll) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";
  std::vector<float> seen;
  scroll->addValueChangedListener([&](Vector2 v) { seen.push_back(v.y); });
  scroll->setVerticalNormalizedPosition(0);
  EXPECT_NEAR(y(), 700, 1e-3f);
  scroll->setVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(y(), 350, 1e-3f);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[1], 0.5f, 1e-4f);
  // A content no taller than the view has nowhere to go.
  scroll->content->setSizeDelta({0, 200});
  scroll->content->setAnchoredPosition({0, 0});
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 0);
  scroll->setVerticalNormalizedPosition(0.3f);
  EXPECT_EQ(y(), 0);
  dragBy({800, 300}, {0, 100}, 4);
  step(30);
  EXPECT_NEAR(y(), 0, 1e-3f) << "a short list stays at the top";
}

TEST_F(ScrollRectTest, AHorizontalMoveOfAVerticalListChangesNothingSideways) {
  scroll->inertia = false;
  dragBy({800, 300}, {80, 60}, 4);
  EXPECT_EQ(scroll->content->anchoredPosition().x, 0);
  EXPECT_NEAR(y(), 60, 1e-3f);
}

}  // namespace
