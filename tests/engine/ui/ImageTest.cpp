// What images, colour effects, masks and UI meshes hand to the renderer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Asset.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/UIColorEffect.hpp"
#include "engine/ui/UIMeshRenderer.hpp"
#include "tests/engine/ui/UiTest.hpp"

using engine::Color;
using engine::FillMethod;
using engine::ImageType;
using engine::Rect;
using engine::UIMeshData;
using engine::Vector2;

namespace {

// Checks the geometry, colours and clip rectangles that images, masks and UI meshes report,
// without drawing anything. The fixture makes a canvas and loads a 64 x 32 sprite; a test sets
// fields on an element, has populateMesh fill a UIMeshData and looks at the vertices. Where the
// way a shape is cut into triangles does not matter, shapeOf reduces the mesh to a Shape, and the
// test compares area, centroid and bounds instead. Colour effects and masks are read through
// colorEffect and clipRect.
struct Shape {
  float area = 0;
  Vector2 centroid;
  Rect bounds;
  size_t triangles = 0;
};

// Adds up the triangles: each gives its area, and its own centroid weighted by that area, and the
// sums are divided at the end. Areas carry no sign, so the winding does not matter, and triangles
// that overlap count twice. A mesh without triangles keeps the defaults of Shape.
Shape shapeOf(const UIMeshData& m) {
  Shape s;
  float cx = 0, cy = 0;
  // These start far beyond the coordinates used here, so the first vertex replaces all four.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  // Written as i + 2 < size because size is unsigned: size - 2 would wrap to a huge number for an
  // empty mesh.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    auto p = [&](size_t k) { return m.vertices[static_cast<size_t>(m.indices[i + k])].position; };
    engine::Vector3 a = p(0), b = p(1), c = p(2);
    // Half the cross product of two edges; z is ignored. For (0, 0), (10, 0) and (0, 10) it is |10
    // * 10 - 0 * 0| / 2 = 50.
    float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    s.area += area;
    cx += area * (a.x + b.x + c.x) / 3;
    cy += area * (a.y + b.y + c.y) / 3;
    for (const engine::Vector3& v : {a, b, c}) {
      x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    ++s.triangles;
  }
  // Triangles without area would make this zero divided by zero, so the centroid is then left as
  // it was.
  if (s.area > 0) s.centroid = {cx / s.area, cy / s.area};
  if (s.triangles) s.bounds = {x0, y0, x1 - x0, y1 - y0};
  return s;
}

class ImageTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = makeCanvas();
    wide = engine::Sprite::load("ui/wide");  // 64 x 32
    // A fatal failure in SetUp keeps the test body from running, so the tests use wide without
    // checking it again.
    ASSERT_NE(wide, nullptr);
  }
  UIMeshData mesh(const engine::Graphic& g) {
    UIMeshData m;
    g.populateMesh(m);
    return m;
  }
  engine::Canvas* canvas = nullptr;
  const engine::Sprite* wide = nullptr;
};

TEST_F(ImageTest, ASimpleImageIsItsRectangleWithTheSpritesPartOfTheTexture) {
  engine::Image* img = makeImage("I", canvas->gameObject(), {0, 0}, {100, 50});
  img->sprite = engine::Sprite::create(wide->texture(), {16, 0, 32, 16}, {0.5f, 0.5f});
  img->color = {1, 0, 0, 0.5f};
  UIMeshData m = mesh(*img);
  ASSERT_EQ(m.vertices.size(), 4u);
  // Positions are relative to the pivot in the middle, so 100 x 50 runs from -50 to 50 and from
  // -25 to 25. Vertex 0 is the lower left corner and vertex 2 the upper right.
  EXPECT_EQ(m.vertices[0].position, engine::Vector3(-50, -25, 0));
  EXPECT_EQ(m.vertices[2].position, engine::Vector3(50, 25, 0));
  // The sprite's part starts at x 16 and is 32 x 16 of a 64 x 32 texture: u runs from 16 / 64 =
  // 0.25 to 48 / 64 = 0.75, and v from 0 to 16 / 32 = 0.5.
  EXPECT_EQ(m.vertices[0].uv, Vector2(0.25f, 0));
  EXPECT_EQ(m.vertices[2].uv, Vector2(0.75f, 0.5f));
  EXPECT_EQ(m.vertices[1].color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(img->mainTexture(), wide->texture());
}

TEST_F(ImageTest, NativeSizeAndPreserveAspectFollowTheSprite) {
  engine::Image* img = makeImage("I", canvas->gameObject(), {0, 0}, {100, 100});
  img->sprite = wide;
  img->preserveAspect = true;
  // The sprite is twice as wide as high, so in a 100 x 100 square the width stays and the height
  // drops to 50, centred on the middle pivot.
  EXPECT_EQ(img->drawingRect(), Rect(-50, -25, 100, 50));
  img->rectTransform()->setPivot({0, 0});  // the shrink keeps the pivot where it is
  EXPECT_EQ(img->drawingRect(), Rect(0, 0, 100, 50));
  img->setNativeSize();
  EXPECT_EQ(img->rectTransform()->size(), Vector2(64, 32));
  img->sprite = engine::Sprite::create(wide->texture(), {0, 0, 64, 32}, {0.5f, 0.5f}, 50);  // 50 pixels a unit: twice as big
  img->setNativeSize();
  EXPECT_EQ(img->rectTransform()->size(), Vector2(128, 64));
  img->sprite = nullptr;
  img->setNativeSize();  // nothing to size to
  EXPECT_EQ(img->rectTransform()->size(), Vector2(128, 64));
}

TEST_F(ImageTest, FillsCoverTheirShareOfTheRectangleFromTheirOrigin) {
  struct Row {
    const char* what;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float share;      // of the 100 x 100 rectangle
    Vector2 centroid;  // rectangle from -50 to 50
  };
  // The corners are (-50, -50), (50, -50) and (50, 50), so x is (-50 + 50 + 50) / 3 = 16.7 and y
  // is the same below zero.
  const float third = 100.0f / 6;  // the centroid of the lower-right half triangle
  // What an origin means depends on the method: 0 and 1 are left and right for a horizontal fill,
  // bottom and top for a vertical one, while for Radial360 0 is the bottom and 2 the top. A
  // clockwise quarter from the top covers the upper right square, whose centre is (25, 25).
  const Row rows[] = {
      {"left quarter", FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {-37.5f, 0}},
      {"right quarter", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {37.5f, 0}},
      {"bottom half", FillMethod::Vertical, 0, true, 0.5f, 0.5f, {0, -25}},
      {"top half", FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0, 25}},
      {"360 from the top, clockwise, a quarter", FillMethod::Radial360, 2, true, 0.25f, 0.25f, {25, 25}},
      {"360 from the top, anticlockwise, a quarter", FillMethod::Radial360, 2, false, 0.25f, 0.25f, {-25, 25}},
      {"360 from the bottom, half", FillMethod::Radial360, 0, true, 0.5f, 0.5f, {-25, 0}},
      {"360 full", FillMethod::Radial360, 0, true, 1, 1, {0, 0}},
      {"90 about the bottom left, half", FillMethod::Radial90, 0, false, 0.5f, 0.5f, {third, -third}},
      {"180 about the bottom, half", FillMethod::Radial180, 0, false, 0.5f, 0.5f, {25, 0}},
      {"over-full is full", FillMethod::Horizontal, 0, true, 3, 1, {0, 0}},
  };
  engine::Image* img = makeImage("I", canvas->gameObject(), {0, 0}, {100, 100});
  img->imageType = ImageType::Filled;
  // Every row sets all four fill fields, so nothing of the row before is left on the shared image.
  // The area tells how much is covered and the centroid tells where, which is what separates
  // clockwise from anticlockwise.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    img->fillMethod = r.method;
    img->fillOrigin = r.origin;
    img->fillClockwise = r.clockwise;
    img->fillAmount = r.amount;
    Shape s = shapeOf(mesh(*img));
    EXPECT_NEAR(s.area, r.share * 10000, 1);
    EXPECT_NEAR(s.centroid.x, r.centroid.x, 0.5f);
    EXPECT_NEAR(s.centroid.y, r.centroid.y, 0.5f);
    EXPECT_GE(s.bounds.xMin(), -50.001f);
    EXPECT_LE(s.bounds.xMax(), 50.001f);
  }
  img->fillAmount = 0;
  EXPECT_TRUE(mesh(*img).vertices.empty()) << "an empty fill draws nothing";
}

TEST_F(ImageTest, AFillGrowsSteadilyAsACooldownRuns) {
  engine::Image* img = makeImage("I", canvas->gameObject(), {0, 0}, {80, 80});
  img->sprite = wide;
  img->imageType = ImageType::Filled;
  img->fillMethod = FillMethod::Radial360;
  // Below any area, so the empty fill at i = 0 passes the first comparison.
  float last = -1;
  for (int i = 0; i <= 20; ++i) {
    img->fillAmount = i / 20.0f;
    float area = shapeOf(mesh(*img)).area;
    // The slack absorbs rounding in the summed triangle areas; a real step back would be far
    // larger than 0.001.
    EXPECT_GE(area, last - 1e-3f) << i;
    last = area;
  }
  // The full 80 x 80 square: without preserveAspect the 2 to 1 sprite is stretched over all of it.
  EXPECT_NEAR(last, 6400, 1);
}

TEST_F(ImageTest, SlicedImagesKeepTheirBordersAndStretchTheMiddle) {
  engine::Image* img = makeImage("I", canvas->gameObject(), {0, 0}, {200, 100});
  img->sprite = engine::Sprite::load("ui/panel");  // 32 x 32 with borders of 8
  ASSERT_NE(img->sprite, nullptr);
  img->imageType = ImageType::Sliced;
  UIMeshData m = mesh(*img);
  // Nine pieces with four vertices each. Leaving out the centre further down takes one piece away,
  // hence 32.
  ASSERT_EQ(m.vertices.size(), 36u);
  EXPECT_EQ(m.vertices[0].position, engine::Vector3(-100, -50, 0));
  EXPECT_EQ(m.vertices[2].position, engine::Vector3(-92, -42, 0));  // the corner piece stays 8 x 8
  // A border of 8 in a texture part 32 wide ends at 8 / 32 = 0.25, whatever the size of the
  // rectangle.
  EXPECT_EQ(m.vertices[2].uv, Vector2(0.25f, 0.25f));
  EXPECT_NEAR(shapeOf(m).area, 20000, 1e-2f);
  img->fillCenter = false;
  EXPECT_EQ(mesh(*img).vertices.size(), 32u);
  img->rectTransform()->setSizeDelta({8, 8});  // smaller than both borders: they share the room
  // The centre is still left out, yet the area is the full 8 x 8 = 64: the two borders, 16 units
  // together on each axis, are squeezed into 8 and leave the centre no room.
  Shape small = shapeOf(mesh(*img));
  EXPECT_NEAR(small.area, 64, 1e-3f);
}

TEST_F(ImageTest, TiledImagesRepeatTheSpriteAndCutTheLastTiles) {
  engine::Image* img = makeImage("I", canvas->gameObject(), {0, 0}, {100, 40});
  img->sprite = wide;
  img->imageType = ImageType::Tiled;
  UIMeshData m = mesh(*img);
  // Tiles keep the sprite's size: 100 / 64 needs two columns and 40 / 32 two rows, the last column
  // cut to 36 and the last row to 8. With four vertices a tile, vertex 6 is the upper right corner
  // of the second one.
  ASSERT_EQ(m.vertices.size(), 16u);  // 2 x 2 tiles
  EXPECT_NEAR(shapeOf(m).area, 4000, 1e-2f);
  // The second tile of the first row is 36 of 64 pixels wide.
  EXPECT_NEAR(m.vertices[6].uv.x, 36.0f / 64.0f, 1e-5f);
}

TEST_F(ImageTest, TheNearestColourEffectAppliesToAnImageAndItsChildren) {
  engine::Image* part = makeImage("Part", canvas->gameObject(), {0, 0}, {100, 100});
  engine::Image* child = makeImage("Child", part->gameObject(), {0, 0}, {10, 10});
  EXPECT_EQ(child->colorEffect().factor, 0) << "no effect: own colours";
  auto* fx = part->gameObject().addComponent<engine::UIColorEffect>();
  fx->effectColor = {1, 1, 1, 1};
  fx->colorFactor = 1;
  EXPECT_EQ(part->colorEffect().factor, 1);
  EXPECT_EQ(child->colorEffect().factor, 1);
  fx->colorFactor = 0.25f;
  EXPECT_EQ(child->colorEffect().factor, 0.25f);
  // A quarter of the way from black to white gives 0.25 in each colour channel.
  Color blended = fx->apply({0, 0, 0, 0.5f});
  EXPECT_NEAR(blended.r, 0.25f, 1e-6f);
  EXPECT_NEAR(blended.a, 0.5f, 1e-6f) << "alpha is the element's own";
  // This one sits on the child itself, so it is met before the effect on the parent.
  auto* inner = child->gameObject().addComponent<engine::UIColorEffect>();
  inner->colorFactor = 0.75f;
  inner->effectColor = {1, 0, 0, 1};
  EXPECT_EQ(child->colorEffect().factor, 0.75f) << "the nearest effect wins";
  EXPECT_EQ(child->colorEffect().color, Color(1, 0, 0, 1));
  fx->colorFactor = 7;
  EXPECT_EQ(part->colorEffect().factor, 1) << "clamped";
  // A disabled effect is passed over, and with none further up the factor falls back to 0.
  fx->setEnabled(false);
  EXPECT_EQ(part->colorEffect().factor, 0);
}

TEST_F(ImageTest, MasksClipToTheirPaddedRectangleAndNest) {
  engine::GameObject* outer = makeElement("Outer", canvas->gameObject(), {0, 0}, {200, 140});  // 700..900, 330..470
  auto* m1 = outer->addComponent<engine::RectMask>();
  engine::GameObject* inner = makeElement("Inner", *outer, {50, 0}, {200, 100});  // 750..950, 350..450
  inner->addComponent<engine::RectMask>();
  engine::Image* img = makeImage("I", *inner, {0, 0}, {10, 10});
  Rect clip;
  ASSERT_TRUE(img->clipRect(clip));
  // The overlap of both masks in screen coordinates: x from 750 to 900, where Outer ends, and y
  // from 350 to 450, where Inner ends.
  EXPECT_EQ(clip, Rect(750, 350, 150, 100));
  m1->padding = {0, 0, 0, 40};  // the top 40 hidden, as a cooling button does it
  ASSERT_TRUE(img->clipRect(clip));
  // The fourth padding value is the top. Outer's upper edge comes down from 470 to 430, which
  // leaves 430 - 350 = 80.
  EXPECT_EQ(clip, Rect(750, 350, 150, 80));
  m1->padding = {0, 0, 0, 500};  // more than the whole height
  ASSERT_TRUE(img->clipRect(clip));
  // Too much padding gives a clip of no height, not a negative one, and clipRect still returns
  // true: clipped to nothing differs from not clipped, the false of the image without a mask
  // below.
  EXPECT_EQ(clip.height, 0);
  engine::Image* free = makeImage("Free", canvas->gameObject(), {0, 0}, {10, 10});
  EXPECT_FALSE(free->clipRect(clip));
}

TEST_F(ImageTest, AUiMeshIsDrawnInTheElementsSpaceAndBadMeshesAreRefused) {
  engine::GameObject* go = makeElement("Radar", canvas->gameObject(), {0, 0}, {100, 100});
  auto* r = go->addComponent<engine::UIMeshRenderer>();
  EXPECT_FALSE(r->raycastTarget) << "a chart does not catch the pointer";
  r->color = {0, 1, 0, 0.5f};
  engine::Mesh mesh;
  mesh.vertices = {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}};
  mesh.triangles = {0, 1, 2};
  mesh.colors = {Color::white(), Color::white(), {1, 1, 1, 0}};
  mesh.recalculateNormals();
  // The three vertices lie in the xy plane, so the normal runs along z; fabs accepts either
  // direction.
  EXPECT_NEAR(std::fabs(mesh.normals[0].z), 1, 1e-5f);
  r->setMesh(mesh);
  UIMeshData m;
  r->populateMesh(m);
  ASSERT_EQ(m.vertices.size(), 3u);
  EXPECT_EQ(m.vertices[1].position, engine::Vector3(0, 10, 0));
  // The element's colour multiplies each vertex colour: white becomes (0, 1, 0, 0.5), and the
  // third vertex, with alpha 0, stays invisible.
  EXPECT_EQ(m.vertices[1].color, Color(0, 1, 0, 0.5f));
  EXPECT_EQ(m.vertices[2].color.a, 0);
  EXPECT_EQ(m.indices, (std::vector<int>{0, 1, 2}));
  engine::Mesh bad = mesh;
  // Index 3 is one past the last of the three vertices.
  bad.triangles = {0, 1, 3};
  r->setMesh(bad);
  EXPECT_TRUE(log().contains("Radar"));
  EXPECT_EQ(r->mesh().triangles, (std::vector<int>{0, 1, 2})) << "the last good mesh stays";
}

}  // namespace
