// Columns and rows of children, and a list content that grows to fit them.
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "tests/engine/ui/UiTest.hpp"

using engine::Rect;
using engine::Vector2;

namespace {

// Lays out children of known sizes and pivots and compares where their rectangles end up. Some
// tests let a frame run with step and others call rebuild on the group, so both ways to a layout
// are used. The helper placed adds a child's local position to its pivot-relative rectangle, which
// makes the expected numbers the same for any pivot. One test puts the group into a scroll view
// and checks that the content grows with its entries.
class LayoutGroupTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = makeCanvas();
    // A 300 x 400 box centred on the screen: local x -150..150, y -200..200.
    box = makeElement("Box", canvas->gameObject(), {0, 0}, {300, 400});
  }
  engine::RectTransform* child(const std::string& name, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    engine::RectTransform* rt = makeElement(name, *box, {0, 0}, size)->rectTransform();
    rt->setPivot(pivot);
    return rt;
  }
  // The child's rectangle in the box's space.
  Rect placed(const engine::RectTransform& rt) const {
    Vector2 p = rt.localPosition();
    Rect r = rt.rect();
    return {p.x + r.x, p.y + r.y, r.width, r.height};
  }
  engine::Canvas* canvas = nullptr;
  engine::GameObject* box = nullptr;
};

TEST_F(LayoutGroupTest, AColumnStacksChildrenFromTheTop) {
  auto* g = box->addComponent<engine::LayoutGroup>();
  g->spacing = 10;
  // Left comes first and top last: the children start at x -150 + 5 = -145, and the first one's
  // upper edge is at 200 - 8 = 192.
  g->padding = {5, 0, 0, 8};
  engine::RectTransform* a = child("A", {100, 40});
  engine::RectTransform* hidden = child("Hidden", {100, 1000});
  hidden->gameObject().setActive(false);
  engine::RectTransform* b = child("B", {50, 60}, {0, 1});  // any pivot
  engine::RectTransform* c = child("C", {80, 20});
  step();
  // Going down from 192: A takes 40 and ends at 152, B starts 10 lower and ends at 152 - 10 - 60 =
  // 82, and C ends at 82 - 10 - 20 = 52.
  EXPECT_EQ(placed(*a), Rect(-145, 152, 100, 40));
  EXPECT_EQ(placed(*b), Rect(-145, 82, 50, 60)) << "an inactive child takes no room";
  EXPECT_EQ(placed(*c), Rect(-145, 52, 80, 20));
  EXPECT_FLOAT_EQ(g->contentLength(), 8 + 40 + 10 + 60 + 10 + 20);
}

TEST_F(LayoutGroupTest, AlignmentAndChildSizeControl) {
  auto* g = box->addComponent<engine::LayoutGroup>();
  engine::RectTransform* a = child("A", {100, 40});
  engine::RectTransform* b = child("B", {50, 60});
  g->childAlignment = engine::TextAnchor::MiddleCenter;
  g->rebuild();
  // The column is 40 + 60 = 100 high and centred, so it runs from 50 down to -50 and A ends at 10.
  // Each child is centred across by its own width.
  EXPECT_EQ(placed(*a), Rect(-50, 10, 100, 40));
  EXPECT_EQ(placed(*b), Rect(-25, -50, 50, 60));
  g->childAlignment = engine::TextAnchor::LowerRight;
  g->controlChildSize = true;
  g->padding = {10, 0, 20, 0};
  g->rebuild();
  // Controlled children take the box's width less the padding, 300 - 10 - 20 = 270, but keep their
  // heights. Lower alignment rests B on the bottom at -200, with A on top of it at -140.
  EXPECT_EQ(placed(*a), Rect(-140, -140, 270, 40));
  EXPECT_EQ(placed(*b), Rect(-140, -200, 270, 60));
}

TEST_F(LayoutGroupTest, ARowGoesLeftToRight) {
  auto* g = box->addComponent<engine::LayoutGroup>();
  g->axis = engine::LayoutAxis::Horizontal;
  g->spacing = 4;
  g->childAlignment = engine::TextAnchor::MiddleCenter;
  engine::RectTransform* a = child("A", {52, 40});
  engine::RectTransform* b = child("B", {52, 20});
  g->rebuild();
  // The row is 52 + 4 + 52 = 108 wide and starts at -54, so B starts at -54 + 52 + 4 = 2. Each
  // child is centred vertically by its own height.
  EXPECT_EQ(placed(*a), Rect(-54, -20, 52, 40));
  EXPECT_EQ(placed(*b), Rect(2, -10, 52, 20));
}

TEST_F(LayoutGroupTest, AListContentGrowsToFitEntriesMadeAtRunTime) {
  // The scroll list of a date picker: entries are cloned into the content
  // in one frame and must be in place, one under the other, before drawing.
  engine::Image* view = makeImage("View", canvas->gameObject(), {0, 0}, {200, 300});
  auto* scroll = view->gameObject().addComponent<engine::ScrollRect>();
  engine::GameObject* content = makeElement("Content", view->gameObject(), {0, 0}, {0, 0});
  engine::RectTransform* c = content->rectTransform();
  // Anchored along the whole top edge of the view with the pivot at the top, so the content takes
  // the view's width of 200 and grows downwards.
  c->setAnchorMin({0, 1});
  c->setAnchorMax({1, 1});
  c->setPivot({0.5f, 1});
  scroll->content = c;
  auto* g = content->addComponent<engine::LayoutGroup>();
  g->fitContent = true;
  g->controlChildSize = true;
  // This frame runs with no entries, so the next layout has to notice children added afterwards.
  step();
  // Counts down, so SelectDateDD31 is the first child and SelectDateDD1 the last.
  for (int n = 31; n >= 1; --n) makeElement("SelectDateDD" + std::to_string(n), *content, {0, 0}, {10, 50});
  step();
  EXPECT_FLOAT_EQ(c->size().y, 31 * 50);
  engine::RectTransform* first = content->findChild("SelectDateDD31")->rectTransform();
  engine::RectTransform* last = content->findChild("SelectDateDD1")->rectTransform();
  EXPECT_FLOAT_EQ(first->size().x, 200);
  // The view is 300 high around y 400, so its top is at 550; the entries reach 31 x 50 = 1550 down
  // from there.
  Rect f = engine::RectTransformUtility::worldBounds(*first, first->rect());
  Rect l = engine::RectTransformUtility::worldBounds(*last, last->rect());
  EXPECT_FLOAT_EQ(f.yMax(), 550) << "the first entry at the top of the view";
  EXPECT_FLOAT_EQ(l.yMin(), 550 - 1550);
  scroll->setVerticalNormalizedPosition(0);
  // Position 0 is the bottom of the list: the content has moved up by all of its height that does
  // not fit the view.
  EXPECT_FLOAT_EQ(c->anchoredPosition().y, 1550 - 300);
}

TEST_F(LayoutGroupTest, ChildrenKeepTheirDepth) {
  auto* g = box->addComponent<engine::LayoutGroup>();
  engine::RectTransform* a = child("A", {10, 10});
  a->setAnchoredPosition3D({0, 0, -7});
  g->rebuild();
  EXPECT_FLOAT_EQ(a->anchoredPosition3D().z, -7);
}

}  // namespace
