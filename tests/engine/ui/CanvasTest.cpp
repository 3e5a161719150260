// Canvases: rect transform arithmetic on both kinds of canvas, the scaling to
// a reference height of 800, following the screen, and the UI camera.
#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "tests/engine/ui/UiTest.hpp"

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

class CanvasTest : public ui_testing::UiTest {
 protected:
  // The world (screen pixel) rectangle of an element.
  static Rect worldRect(const engine::RectTransform& rt) { return engine::RectTransformUtility::worldBounds(rt, rt.rect()); }
};

// One placement and the rectangle it must give. The size is the anchors' span plus sizeDelta, and
// the pivot lands at the anchor point plus the anchored offset. For the top-right case the anchor
// is (200, 100), the pivot goes to (190, 80), and taking off the full size of 100 x 50 leaves the
// corner (90, 30). For the stretched case the width is 400 - 20 = 380.
struct Placement {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Rect expected;  // canvas units, relative to the canvas centre
};

// The element sits in a 400 x 200 panel centred on the canvas, so the panel
// spans (-200, -100) to (200, 100) in canvas units.
const Placement kPlacements[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
    {"bottom-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80, 100, 50}},
    {"top-right anchor and pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {90, 30, 100, 50}},
    {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}},
    {"stretched across, pivot on top", {0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, -10}, {0, 30}, {-200, -40, 400, 30}},
    {"anchored at the top, pivot bottom-left", {0.5f, 1}, {0.5f, 1}, {0, 0}, {5, 0}, {40, 40}, {5, 100, 40, 40}},
};

TEST_F(CanvasTest, AnchorsPivotAndOffsetsPlaceElementsInScreenPixelsOnBothKinds) {
  struct Kind {
    const char* name;
    int width, height;
    float referenceHeight;  // 0: a screen-pixel overlay
    float scale;
  };
  // The scale is the screen height divided by the reference height: 1600 / 800 = 2 and 600 / 800 =
  // 0.75. An overlay always has 1.
  const Kind kinds[] = {{"overlay", 1600, 800, 0, 1}, {"scaled to 800", 2000, 1600, 800, 2}, {"scaled, small screen", 1200, 600, 800, 0.75f}};
  for (const Kind& kind : kinds) {
    // Each kind starts with an empty world, so no canvas from the previous kind remains when the
    // screen size changes.
    freshWorld();
    engine::Screen::setSize(kind.width, kind.height);
    engine::Canvas* canvas = makeCanvas("Canvas", kind.referenceHeight);
    engine::GameObject* panel = makeElement("Panel", canvas->gameObject(), {0, 0}, {400, 200});
    for (const Placement& p : kPlacements) {
      SCOPED_TRACE(std::string(kind.name) + ": " + p.what);
      engine::GameObject* go = world().createGameObject(p.what, &panel->transform(), true);
      engine::RectTransform* rt = go->rectTransform();
      rt->setAnchorMin(p.anchorMin);
      rt->setAnchorMax(p.anchorMax);
      rt->setPivot(p.pivot);
      rt->setSizeDelta(p.sizeDelta);
      rt->setAnchoredPosition(p.anchored);
      Rect r = worldRect(*rt);
      Vector2 c{kind.width * 0.5f, kind.height * 0.5f};
      // Canvas units become pixels by scaling around the screen centre. The top-right case on the
      // 2000 x 1600 screen starts at x = 1000 + 2 * 90 = 1180 and is 200 pixels wide.
      EXPECT_NEAR(r.xMin(), c.x + kind.scale * p.expected.xMin(), 1e-3f);
      EXPECT_NEAR(r.yMin(), c.y + kind.scale * p.expected.yMin(), 1e-3f);
      EXPECT_NEAR(r.width, kind.scale * p.expected.width, 1e-3f);
      EXPECT_NEAR(r.height, kind.scale * p.expected.height, 1e-3f);
      // Offsets read back what the placement implies, and writing them keeps the rectangle.
      Vector2 omin = rt->offsetMin(), omax = rt->offsetMax();
      rt->setOffsetMin(omin);
      rt->setOffsetMax(omax);
      Rect again = worldRect(*rt);
      EXPECT_NEAR(again.xMin(), r.xMin(), 1e-3f);
      EXPECT_NEAR(again.yMax(), r.yMax(), 1e-3f);
    }
  }
}

TEST_F(CanvasTest, OffsetsSetTheCornersFromTheAnchors) {
  engine::Canvas* canvas = makeCanvas();
  engine::GameObject* panel = makeElement("Panel", canvas->gameObject(), {0, 0}, {400, 200});
  engine::RectTransform* strip = makeElement("Strip", *panel, {0, 0}, {10, 10})->rectTransform();
  // The toast strip: full width along the bottom, 70 units high.
  strip->setAnchorMin({0, 0});
  // With both anchors on the panel's bottom edge, offsetMin moves the lower left corner from the
  // left anchor and offsetMax the upper right corner from the right one. Together they replace the
  // 10 x 10 size the strip was made with.
  strip->setAnchorMax({1, 0});
  strip->setOffsetMin({0, 0});
  strip->setOffsetMax({0, 70});
  Rect r = worldRect(*strip);
  // The 400 x 200 panel is centred at (800, 400), so its lower left corner, and the strip's, is
  // (600, 300).
  EXPECT_NEAR(r.xMin(), 600, 1e-3f);
  EXPECT_NEAR(r.yMin(), 300, 1e-3f);
  EXPECT_NEAR(r.width, 400, 1e-3f);
  EXPECT_NEAR(r.height, 70, 1e-3f);
}

TEST_F(CanvasTest, ScaledCanvasIs800UnitsHighAndFollowsTheScreen) {
  engine::Screen::setSize(1600, 800);
  engine::Canvas* canvas = makeCanvas("Scaled", 800);
  engine::RectTransform* root = canvas->rectTransform();
  // A new canvas is already fitted to the screen, before any step has run.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
  EXPECT_EQ(root->size(), Vector2(1600, 800));

  // A taller window: the canvas stays 800 units high, its units get bigger.
  engine::Screen::setSize(1000, 1600);
  step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
  // The scale is 1600 / 800 = 2, so a window 1000 pixels wide has room for only 500 units.
  EXPECT_EQ(root->size(), Vector2(500, 800));
  // The root's world position is the screen centre in pixels, while its size is in canvas units;
  // the scale on the transform links the two.
  EXPECT_EQ(root->position(), Vector3(500, 800, 0));
  EXPECT_EQ(root->lossyScale(), Vector3(2, 2, 2));

  // An element 100 units right of the centre is 200 pixels right of it.
  engine::GameObject* e = makeElement("E", canvas->gameObject(), {100, 0}, {10, 10});
  EXPECT_NEAR(e->transform().position().x, 700, 1e-3f);
  // Setting a world position in pixels lands under that pixel on either kind.
  e->transform().setPosition({123, 456, 0});
  // Pixel 123 is 377 pixels left of the centre at 500, which at scale 2 is -188.5 canvas units.
  EXPECT_NEAR(e->rectTransform()->anchoredPosition().x, (123 - 500) / 2.0f, 1e-3f);
}

TEST_F(CanvasTest, OverlayCanvasUnitsArePixelsWhateverTheScreen) {
  engine::Canvas* canvas = makeCanvas("Overlay");
  // The canvas exists before the screen changes, so this also checks that an overlay follows the
  // new size on the next step.
  engine::Screen::setSize(2400, 1080);
  step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
  EXPECT_EQ(canvas->rectTransform()->size(), Vector2(2400, 1080));
  EXPECT_EQ(canvas->rectTransform()->position(), Vector3(1200, 540, 0));
}

TEST_F(CanvasTest, UiCameraIsKeptSoThatItMapsCanvasWorldToScreenUnchanged) {
  engine::Screen::setSize(1280, 640);
  engine::GameObject* camGo = world().createGameObject("UICamera");
  auto* cam = camGo->addComponent<engine::Camera>();
  cam->drawsSprites = false;
  engine::Canvas* canvas = makeCanvas("Scaled", 800);
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  // The step places the camera for the canvas; the test itself sets neither its position nor its
  // size.
  step();
  EXPECT_EQ(canvas->eventCamera(), cam);
  EXPECT_EQ(camGo->transform().position(), Vector3(640, 320, -100));
  // Half the screen height as orthographic size makes one world unit one pixel. Together with the
  // position at the screen centre, this makes world x and y equal to screen x and y.
  EXPECT_FLOAT_EQ(cam->orthographicSize, 320);
  engine::GameObject* e = makeElement("E", canvas->gameObject(), {-150, 75}, {10, 10});
  // The scale is 640 / 800 = 0.8, so the element is at x = 640 - 150 * 0.8 = 520 and y = 320 + 75
  // * 0.8 = 380.
  Vector3 world = e->transform().position();
  Vector3 screen = cam->worldToScreenPoint(world);
  EXPECT_NEAR(screen.x, world.x, 1e-3f);
  EXPECT_NEAR(screen.y, world.y, 1e-3f);
  // The camera stands at z = -100, so a depth of 100 leads back to the canvas plane at z = 0.
  Vector3 back = cam->screenToWorldPoint({screen.x, screen.y, 100});
  EXPECT_NEAR(back.x, world.x, 1e-3f);
  EXPECT_NEAR(back.y, world.y, 1e-3f);
  EXPECT_NEAR(back.z, 0, 1e-3f);
}

TEST_F(CanvasTest, NestedCanvasKeepsItsOwnPlacementAndDrawsWithItsRoot) {
  engine::Canvas* root = makeCanvas("Root");
  engine::GameObject* inner = makeElement("Inner", root->gameObject(), {50, 0}, {300, 100});
  auto* nested = inner->addComponent<engine::Canvas>();
  step();
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), root);
  // Only a root canvas is fitted to the screen. The nested one keeps the size its element was
  // given, and the draw list below names just the root, which draws it.
  EXPECT_EQ(inner->rectTransform()->size(), Vector2(300, 100));
  std::vector<engine::Canvas*> order = engine::Canvas::allInDrawOrder();
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(order[0], root);
}

TEST_F(CanvasTest, CanvasesDrawInSortOrderThenInTheOrderTheyWereEnabled) {
  engine::Canvas* a = makeCanvas("A");
  engine::Canvas* b = makeCanvas("B");
  engine::Canvas* c = makeCanvas("C");
  a->sortingOrder = 5;
  c->sortingOrder = -1;
  // The new sorting orders take effect without a step. B keeps its default order, which falls
  // between -1 and 5.
  EXPECT_EQ(engine::Canvas::allInDrawOrder(), (std::vector<engine::Canvas*>{c, b, a}));
  b->gameObject().setActive(false);
  // An inactive object takes its canvas out of the list at once, and the others keep their order.
  EXPECT_EQ(engine::Canvas::allInDrawOrder(), (std::vector<engine::Canvas*>{c, a}));
}

}  // namespace
