/*
 * Draws one scene twice, first with upright rectangles copied and then with triangles filled, and
 * compares the two pictures. The scene gathers the cases where the ways could part: flips,
 * mirrored turns, negative scale, tints, transparency, sliced sprites and a canvas image. Nothing
 * in the scene is changed between the frames, so a difference comes from the way of drawing.
 */
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTypes.hpp"
#include "tests/engine/sdl/RenderTest.hpp"

namespace {

using testing_support::Rgba;

// The software renderer copies upright rectangles instead of filling
// triangles; a GPU renderer fills triangles. Both must give the same picture.
class DrawPathTest : public testing_support::RenderTest {
 protected:
  // Pixels are stored row by row, and the lookup y * kWidth + x further down relies on that order.
  std::vector<Rgba> frame() {
    drawFrame();
    std::vector<Rgba> px;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) px.push_back(pixel(x, y));
    return px;
  }
};

TEST_F(DrawPathTest, CopiesAndTrianglesDrawTheSamePicture) {
  engine::registerUiTypes(engine::TypeRegistry::global());
  // Four different quarters make a flip or half turn visible, which a plain picture would hide.
  // The last quarter is half transparent, so blending is compared as well.
  writePicture("test/quad", 40, 40, [](int x, int y) {
    if (y < 20) return x < 20 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
    return x < 20 ? Rgba{0, 255, 0, 255} : Rgba{255, 255, 0, 128};
  });
  addCamera();
  // All turns are by half a circle, so the edges stay upright and the copying way can take them. A
  // half turn about y mirrors the picture left to right, and a scale of -1, -1 looks like a half
  // turn about z.
  struct Placement {
    float x, y;
    bool flipX, flipY;
    engine::Vector3 euler, scale;
    engine::Color color;
  } placements[] = {
      {-1.2f, 0.4f, false, false, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}},
      {-0.6f, 0.4f, true, false, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}},
      {0.0f, 0.4f, false, true, {0, 0, 0}, {1, 1, 1}, {1, 0.5f, 0.5f, 1}},
      {0.6f, 0.4f, false, false, {0, 180, 0}, {1, 1, 1}, {1, 1, 1, 0.5f}},
      {1.2f, 0.4f, true, true, {0, 0, 180}, {1.5f, 0.5f, 1}, {1, 1, 1, 1}},
      {-1.2f, -0.4f, false, false, {0, 0, 0}, {-1, -1, 1}, {1, 1, 1, 1}},
  };
  for (const Placement& p : placements) {
    auto* go = world().createGameObject("Quad");
    go->transform().setPosition({p.x, p.y, 0});
    go->transform().setLocalEulerAngles(p.euler);
    go->transform().setLocalScale(p.scale);
    auto* r = go->addComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite::load("test/quad");
    r->flipX = p.flipX;
    r->flipY = p.flipY;
    r->color = p.color;
  }
  auto* sliced = world().createGameObject("Panel");
  sliced->transform().setPosition({0.4f, -0.4f, 0});
  auto* sr = sliced->addComponent<engine::SpriteRenderer>();
  sr->sprite = engine::Sprite::load("ui/panel");
  sr->drawMode = engine::SpriteDrawMode::Sliced;
  sr->size = {1.6f, 0.6f};
  auto* canvas = world().createGameObject("Canvas", nullptr, true);
  canvas->addComponent<engine::Canvas>();
  auto* button = world().createGameObject("Button", &canvas->transform(), true);
  button->rectTransform()->setSizeDelta({90, 30});
  button->rectTransform()->setAnchoredPosition({-100, -50});
  auto* img = button->addComponent<engine::Image>();
  img->sprite = engine::Sprite::load("ui/button");
  img->imageType = engine::ImageType::Sliced;

  // The switch is set before each frame, since it decides how that frame is drawn.
  renderer().setCopiesRectangles(true);
  std::vector<Rgba> copies = frame();
  renderer().setCopiesRectangles(false);
  std::vector<Rgba> triangles = frame();
  ASSERT_EQ(copies.size(), triangles.size());
  // SDL's triangle filler samples half a pixel differently at edges and
  // seams, so only the inside of flat areas is compared: a pixel whose
  // neighbours (two pixels around) all have its colour in both pictures.
  auto at = [&](const std::vector<Rgba>& f, int x, int y) { return f[static_cast<size_t>(y * kWidth + x)]; };
  // Reads two pixels to each side, so x and y must keep that distance from the border. The loops
  // below start at 2 and stop 2 early for it.
  auto flatAround = [&](const std::vector<Rgba>& f, int x, int y) {
    Rgba c = at(f, x, y);
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (!testing_support::near(at(f, x + dx, y + dy), c, 2)) return false;
    return true;
  };
  int compared = 0, differ = 0;
  for (int y = 2; y < kHeight - 2; ++y)
    for (int x = 2; x < kWidth - 2; ++x) {
      // A pixel has to be flat in both pictures; flat in one alone could still be an edge in the
      // other.
      if (!flatAround(copies, x, y) || !flatAround(triangles, x, y)) continue;
      ++compared;
      if (!testing_support::near(at(copies, x, y), at(triangles, x, y), 6)) ++differ;
    }
  // Without this, a picture with hardly any flat area would pass with nothing compared.
  EXPECT_GT(compared, kWidth * kHeight / 2);
  EXPECT_EQ(differ, 0) << "flat areas in another colour: a flip or a tint goes wrong in one of the ways";
}

}  // namespace
