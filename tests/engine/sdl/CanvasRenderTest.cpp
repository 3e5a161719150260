/*
 * Draws small UI scenes and reads single pixels back to check where canvas graphics land and in
 * which colour. The fixture writes its own test pictures, and its helpers build a canvas, then
 * elements under it, then images on those. A test changes the components, calls drawFrame() and
 * samples with at(), which counts from the screen's centre with y upwards. Pixels are read after
 * drawFrame(), so each change to the scene needs a new frame before it can be checked.
 */
#include <cmath>
#include <fstream>
#include <functional>

#include "engine/core/Asset.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIColorEffect.hpp"
#include "engine/ui/UIMeshRenderer.hpp"
#include "engine/ui/UiTypes.hpp"
#include "tests/engine/sdl/RenderTest.hpp"

namespace {

using engine::Vector2;
using testing_support::near;
using testing_support::Rgba;

const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

class CanvasRenderTest : public testing_support::RenderTest {
 protected:
  // The base set-up runs first because it prepares the world and the content folder used here. The
  // pictures are written before a test loads them by name.
  void SetUp() override {
    RenderTest::SetUp();
    engine::registerUiTypes(engine::TypeRegistry::global());
    writePicture("test/white", 16, 16, [](int, int) { return kWhite; });
    writePicture("test/red", 16, 16, [](int, int) { return kRed; });
  }
  // An overlay canvas: element positions are pixels from the screen's centre.
  engine::GameObject* canvas(int sortingOrder = 0, float referenceHeight = 0) {
    // The order goes into the name so that two canvases of one test can be told apart.
    auto* go = world().createGameObject("Canvas" + std::to_string(sortingOrder), nullptr, true);
    // A reference height of 0 means no scaler, and one canvas unit is then one pixel.
    if (referenceHeight > 0) {
      auto* s = go->addComponent<engine::CanvasScaler>();
      s->uiScaleMode = engine::ScaleMode::ScaleWithScreenHeight;
      s->referenceHeight = referenceHeight;
    }
    go->addComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return go;
  }
  engine::GameObject* element(engine::GameObject& parent, Vector2 pos, Vector2 size, const std::string& name = "E") {
    auto* go = world().createGameObject(name, &parent.transform(), true);
    go->rectTransform()->setSizeDelta(size);
    go->rectTransform()->setAnchoredPosition(pos);
    return go;
  }
  engine::Image* image(engine::GameObject& parent, Vector2 pos, Vector2 size, const std::string& sprite = "test/white") {
    auto* img = element(parent, pos, size)->addComponent<engine::Image>();
    // The missing sprite test comes through here as well, so a name without a picture must still
    // give something that draws.
    img->sprite = engine::Sprite::loadForContent(sprite);
    return img;
  }
  // Pixel at an offset from the screen's centre.
  Rgba at(float x, float y) const { return pixel(static_cast<int>(kWidth / 2 + x), static_cast<int>(kHeight / 2 + y)); }
};

TEST_F(CanvasRenderTest, ImagesDrawAtTheirRectanglesInTheirColours) {
  auto* c = canvas();
  // 40 by 20 around (40, 10) covers x 20..60 and y 0..20. The samples lie one to three pixels from
  // the edges, so a shift or a flipped y shows.
  engine::Image* img = image(*c, {40, 10}, {40, 20});
  img->color = {0, 0, 1, 1};
  drawFrame();
  EXPECT_TRUE(near(at(40, 10), kBlue)) << at(40, 10);
  EXPECT_TRUE(near(at(22, 1), kBlue)) << "just inside the lower-left corner: " << at(22, 1);
  EXPECT_TRUE(near(at(17, 10), {0, 0, 0, 255})) << "left of it: " << at(17, 10);
  EXPECT_TRUE(near(at(40, 22), {0, 0, 0, 255})) << "above it: " << at(40, 22);
  // One image must count as one graphic in the frame's statistics.
  EXPECT_EQ(renderer().lastFrame().graphics, 1);
}

TEST_F(CanvasRenderTest, CanvasesDrawOverTheWorldInSortOrder) {
  addCamera({0, 0, 0, 1});
  auto* worldSprite = world().createGameObject("Sprite");
  worldSprite->addComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::load("test/red");
  // Far above both canvas orders, to show that sorting orders of the world and of canvases are not
  // compared with each other.
  worldSprite->getComponent<engine::SpriteRenderer>()->sortingOrder = 1000;
  // The higher canvas is made first, so drawing in order of creation would put green on top and
  // fail.
  auto* high = canvas(5);
  auto* low = canvas(1);
  image(*high, {0, 0}, {10, 10})->color = {0, 0, 1, 1};
  // Green reaches 15 pixels from the centre and blue 5, so x = 12 sees green alone.
  image(*low, {0, 0}, {30, 30})->color = {0, 1, 0, 1};
  drawFrame();
  EXPECT_TRUE(near(at(0, 0), kBlue)) << "the higher sort order is on top: " << at(0, 0);
  EXPECT_TRUE(near(at(12, 0), {0, 255, 0, 255})) << "any canvas is above the world: " << at(12, 0);
  EXPECT_TRUE(near(at(40, 0), {0, 0, 0, 255}));
}

TEST_F(CanvasRenderTest, SlicedPiecesMeetWithoutAGapAtAnyPosition) {
  writePicture("test/slice", 30, 30, [](int, int) { return kWhite; });
  // The file beside the picture gives it a border of 10 on each side. It has to exist before
  // image() loads the sprite below.
  std::ofstream(temp() + "/content/test/slice.sprite.json") << R"({"border": [10, 10, 10, 10]})";
  auto* c = canvas();
  // The broken sizes put the edges of the nine pieces between pixels, where rounding each piece by
  // itself would leave dark lines.
  engine::Image* img = image(*c, {0, 0}, {101.3f, 51.7f}, "test/slice");
  img->imageType = engine::ImageType::Sliced;
  for (float offset : {0.0f, 0.25f, 0.4f, 0.5f, 0.77f}) {
    img->rectTransform()->setAnchoredPosition({offset, offset * 0.7f});
    drawFrame();
    int holes = 0;
    // The rectangle reaches about 50.6 by 25.8 from its centre. The scan stops at 48 and 23, so
    // even the largest offset leaves the outer edge out of it.
    for (int y = -23; y <= 23; ++y)
      for (int x = -48; x <= 48; ++x)
        if (!near(at(static_cast<float>(x), static_cast<float>(y)), kWhite, 40)) ++holes;
    EXPECT_EQ(holes, 0) << "offset " << offset;
  }
}

TEST_F(CanvasRenderTest, TheGreyMaterialAndAMissingSprite) {
  auto* c = canvas();
  // Pure red turns to 77 on all three channels, about 0.3 of 255, so the grey is weighted by
  // channel and not a plain average, which would be 85.
  image(*c, {-40, 0}, {30, 30}, "test/red")->material = engine::Material::load("materials/Grey");
  // A sprite that can't be found draws as magenta, checked without tolerance so that it stays easy
  // to spot.
  image(*c, {40, 0}, {30, 30}, "nowhere/icon");
  drawFrame();
  EXPECT_TRUE(near(at(-40, 0), {77, 77, 77, 255}, 4)) << at(-40, 0);
  EXPECT_TRUE(near(at(40, 0), {255, 0, 255, 255}, 0)) << at(40, 0);
}

TEST_F(CanvasRenderTest, TheColourEffectBlendsTowardsItsColour) {
  auto* c = canvas();
  // The colour is a straight blend: at 0.25 red keeps 255 * 0.75 = 191 and green gets 255 * 0.25 =
  // 64.
  struct Case {
    float factor;
    Rgba expected;
  } cases[] = {{0, kRed}, {1, {0, 255, 0, 255}}, {0.5f, {128, 128, 0, 255}}, {0.25f, {191, 64, 0, 255}}};
  engine::Image* textured = image(*c, {-40, 0}, {30, 30}, "test/red");
  engine::Image* plain = element(*c, {40, 0}, {30, 30})->addComponent<engine::Image>();  // no sprite: a coloured rectangle
  plain->color = {1, 0, 0, 1};
  // Both images get the effect because one has a texture and the other has none, and the two must
  // come out alike.
  auto* fx1 = textured->gameObject().addComponent<engine::UIColorEffect>();
  auto* fx2 = plain->gameObject().addComponent<engine::UIColorEffect>();
  for (const Case& k : cases) {
    for (auto* fx : {fx1, fx2}) {
      fx->colorFactor = k.factor;
      fx->effectColor = {0, 1, 0, 1};
    }
    drawFrame();
    EXPECT_TRUE(near(at(-40, 0), k.expected, 3)) << "textured, factor " << k.factor << ": " << at(-40, 0);
    EXPECT_TRUE(near(at(40, 0), k.expected, 3)) << "untextured, factor " << k.factor << ": " << at(40, 0);
  }
}

TEST_F(CanvasRenderTest, MasksClipTheirChildrenToTheInsetRectangle) {
  auto* c = canvas();
  auto* maskObject = element(*c, {0, 0}, {100, 60});
  auto* mask = maskObject->addComponent<engine::RectMask>();
  mask->padding = {10, 5, 20, 15};  // left, bottom, right, top
  auto* child = world().createGameObject("Child", &maskObject->transform(), true);
  child->rectTransform()->setSizeDelta({300, 150});  // far larger than the mask
  child->addComponent<engine::Image>()->color = {1, 0, 0, 1};
  drawFrame();
  // The mask spans x -50..50, y -30..30; with the padding: x -40..30, y -25..15.
  EXPECT_TRUE(near(at(-39, -24), kRed));
  // One pixel inside the upper right corner. The padding differs on all four sides, so two sides
  // mixed up would move an edge past one of these samples.
  EXPECT_TRUE(near(at(29, 14), kRed));
  EXPECT_TRUE(near(at(-42, 0), {0, 0, 0, 255})) << at(-42, 0);
  EXPECT_TRUE(near(at(32, 0), {0, 0, 0, 255})) << at(32, 0);
  EXPECT_TRUE(near(at(0, 17), {0, 0, 0, 255})) << at(0, 17);
  EXPECT_TRUE(near(at(0, -27), {0, 0, 0, 255})) << at(0, -27);

  // 60 from the left and 60 from the right are more than the width of 100. The rectangle turns
  // inside out, and that must hide the child, not switch the clipping off.
  mask->padding = {60, 0, 60, 0};  // nothing left
  drawFrame();
  EXPECT_TRUE(near(at(0, 0), {0, 0, 0, 255})) << at(0, 0);
}

TEST_F(CanvasRenderTest, AUiMeshDrawsItsTriangles) {
  auto* c = canvas();
  auto* r = element(*c, {0, 0}, {100, 100})->addComponent<engine::UIMeshRenderer>();
  engine::Mesh mesh;
  // The right angle sits at the element's centre and the long side runs along x + y = 40. (8, 8)
  // is inside, (30, 30) beyond it, and (-5, 5) left of the upright side.
  mesh.vertices = {{0, 0, 0}, {40, 0, 0}, {0, 40, 0}};
  mesh.triangles = {0, 1, 2};
  r->setMesh(mesh);
  r->color = {0, 0, 1, 1};
  drawFrame();
  EXPECT_TRUE(near(at(8, 8), kBlue)) << at(8, 8);
  EXPECT_TRUE(near(at(30, 30), {0, 0, 0, 255})) << "beyond the hypotenuse: " << at(30, 30);
  EXPECT_TRUE(near(at(-5, 5), {0, 0, 0, 255}));
}

TEST_F(CanvasRenderTest, AScaledCanvasDrawsInScreenPixels) {
  auto* c = canvas(0, 320);  // a 160-pixel screen: half a unit per pixel
  // At half scale x 80 lands on pixel 40 and the width of 40 becomes 20, so the image spans
  // 30..50. That puts 49 inside and 51 outside.
  engine::Image* img = image(*c, {80, 0}, {40, 40});
  img->color = {0, 0, 1, 1};
  drawFrame();
  EXPECT_TRUE(near(at(40, 0), kBlue)) << at(40, 0);
  EXPECT_TRUE(near(at(40 + 9, 0), kBlue));
  EXPECT_TRUE(near(at(40 + 11, 0), {0, 0, 0, 255})) << "20 pixels wide, not 40";
}

// Ink: pixels noticeably brighter than the black background.
int inkIn(const std::function<Rgba(int, int)>& px, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Rgba c = px(x, y);
      // The sum lets pure red or pure blue count as ink, since 255 from one channel is already
      // enough.
      if (c.r + c.g + c.b > 200) ++n;
    }
  return n;
}

TEST_F(CanvasRenderTest, TextDrawsInsideItsRectangleInItsRunColours) {
  auto* c = canvas();
  auto* t = element(*c, {0, 0}, {300, 60})->addComponent<engine::Text>();
  t->fontSize = 40;
  t->alignment = engine::TextAnchor::MiddleCenter;
  // Two runs of the same four letters are equally wide, so in centred text the colours change at
  // the middle of the screen.
  t->text = "<color=#ff0000>HHHH</color><color=#0000ff>HHHH</color>";
  drawFrame();
  auto px = [&](int x, int y) { return pixel(x, y); };
  // The 60-pixel rectangle sits in the middle of the 160 rows, which makes it rows 50 to 110.
  EXPECT_GT(inkIn(px, 0, 50, kWidth, 110), 400) << "the text shows";
  EXPECT_EQ(inkIn(px, 0, 0, kWidth, 45), 0) << "nothing below its line";
  int red = 0, blue = 0, redRight = 0;
  for (int y = 50; y < 110; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Rgba p = pixel(x, y);
      // The narrow limits leave out the soft edges of the letters, where a colour is mixed with
      // black.
      if (p.r > 200 && p.g < 60 && p.b < 60) {
        ++red;
        // Four pixels of room, as the seam need not fall exactly on the middle.
        if (x > kWidth / 2 + 4) ++redRight;
      }
      if (p.b > 200 && p.r < 60 && p.g < 60) ++blue;
    }
  EXPECT_GT(red, 150);
  EXPECT_GT(blue, 150);
  EXPECT_EQ(redRight, 0) << "the red run is the left half";
}

}  // namespace
