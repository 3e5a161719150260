/*
 * Draws small worlds of sprites, particles and debug shapes through cameras and compares single
 * pixels of the result with expected colours. The fixture writes its pictures as content files
 * first, addSprite turns them into objects of the test's world, and each drawFrame renders the
 * current state of the public fields. Tests therefore change fields and draw again before they
 * read pixels or the renderer's counts for the last frame. The capture tests also make the
 * renderer the global ScreenCapture backend and set that back to null before they end.
 */
#include <fstream>


#include "engine/anim/ParticleSystem.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Gizmos.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/platform/ScreenCapture.hpp"
#include "tests/engine/sdl/RenderTest.hpp"

namespace {

using engine::SpriteRenderer;
using engine::Vector3;
using testing_support::near;
using testing_support::Rgba;

// Two of these colours differ by 255 in at least one channel, so a swapped corner or a wrong draw
// order cannot pass as a rounding error.
const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kYellow{255, 255, 0, 255};

class SpriteRenderTest : public testing_support::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // 40 x 40 pixels = 0.4 x 0.4 units: red top left, blue top right,
    // green bottom left, yellow bottom right.
    writePicture("test/quad", 40, 40, [](int x, int y) {
      // Picture rows count down from the top, while world y grows upwards: y < 20 is the half that
      // appears at positive world y.
      if (y < 20) return x < 20 ? kRed : kBlue;
      return x < 20 ? kGreen : kYellow;
    });
    writePicture("test/white", 20, 20, [](int, int) { return Rgba{255, 255, 255, 255}; });
  }
  // The returned renderer belongs to an object of the world and is never deleted by the tests. The
  // sprite is centred on the given position, which is why the quarters can be probed symmetrically
  // around it.
  SpriteRenderer* addSprite(const std::string& name, const std::string& sprite, Vector3 at = {}) {
    auto* go = world().createGameObject(name);
    go->transform().setPosition(at);
    auto* r = go->addComponent<SpriteRenderer>();
    r->sprite = engine::Sprite::loadForContent(sprite);
    return r;
  }
  // The colours at the four quarters: top left, top right, bottom left, bottom right.
  void expectQuarters(float half, Rgba tl, Rgba tr, Rgba bl, Rgba br, const char* what) {
    // The distance must fall inside the drawn quarters. The unscaled quad reaches 0.2 units from
    // its centre, so 0.1 is the middle of a quarter, the point least affected by filtering at the
    // edges.
    EXPECT_TRUE(near(pixelAtWorld(-half, half), tl)) << what << " top left " << pixelAtWorld(-half, half);
    EXPECT_TRUE(near(pixelAtWorld(half, half), tr)) << what << " top right " << pixelAtWorld(half, half);
    EXPECT_TRUE(near(pixelAtWorld(-half, -half), bl)) << what << " bottom left " << pixelAtWorld(-half, -half);
    EXPECT_TRUE(near(pixelAtWorld(half, -half), br)) << what << " bottom right " << pixelAtWorld(half, -half);
  }
};

// Each case names the colour expected in every corner after flips, rotation and scale. For the
// quarter turn, the blue corner at (0.1, 0.1) moves to (-0.1, 0.1), so blue is expected top left.
// The half turns about Y show the sprite from behind, so they also need it to be drawn from both
// sides.
TEST_F(SpriteRenderTest, TheTransformAndFlipsPlaceEveryCorner) {
  addCamera();
  SpriteRenderer* r = addSprite("Quad", "test/quad");
  engine::Transform& t = r->transform();
  struct Case {
    const char* what;
    bool flipX, flipY;
    Vector3 euler, scale;
    Rgba tl, tr, bl, br;
  } cases[] = {
      {"as drawn", false, false, {0, 0, 0}, {1, 1, 1}, kRed, kBlue, kGreen, kYellow},
      {"flipX", true, false, {0, 0, 0}, {1, 1, 1}, kBlue, kRed, kYellow, kGreen},
      {"flipY", false, true, {0, 0, 0}, {1, 1, 1}, kGreen, kYellow, kRed, kBlue},
      {"turned 180 about Y mirrors", false, false, {0, 180, 0}, {1, 1, 1}, kBlue, kRed, kYellow, kGreen},
      {"turned 180 about Y and flipped back", true, false, {0, 180, 0}, {1, 1, 1}, kRed, kBlue, kGreen, kYellow},
      {"negative x scale mirrors", false, false, {0, 0, 0}, {-1, 1, 1}, kBlue, kRed, kYellow, kGreen},
      {"a quarter turn anticlockwise", false, false, {0, 0, 90}, {1, 1, 1}, kBlue, kYellow, kRed, kGreen},
      {"twice the size", false, false, {0, 0, 0}, {2, 2, 1}, kRed, kBlue, kGreen, kYellow},
  };
  // One renderer serves all the cases, so every case writes all four settings; otherwise a flip or
  // scale would leak into the next one.
  for (const Case& c : cases) {
    r->flipX = c.flipX;
    r->flipY = c.flipY;
    t.setLocalEulerAngles(c.euler);
    t.setLocalScale(c.scale);
    drawFrame();
    expectQuarters(0.1f, c.tl, c.tr, c.bl, c.br, c.what);
    // At scale 2 the quad reaches 0.4 units, so 0.3 is still inside it. At the other scales it
    // ends at 0.2 and the same point must show the camera's background.
    if (c.scale.x == 2) expectQuarters(0.3f, c.tl, c.tr, c.bl, c.br, c.what);
    else EXPECT_TRUE(near(pixelAtWorld(0.3f, 0.3f), {51, 77, 128, 255})) << c.what << ": outside is background";
  }
}

TEST_F(SpriteRenderTest, AChildIsDrawnThroughItsParentsMatrix) {
  engine::Camera* cam = addCamera();
  cam->transform().setPosition({1, 0, -10});  // the camera looks at x = 1
  auto* parent = world().createGameObject("Parent");
  parent->transform().setPosition({1, 0, 0});
  parent->transform().setLocalEulerAngles({0, 0, 90});
  SpriteRenderer* child = addSprite("Child", "test/quad");
  // With false the child keeps its local rotation of zero and so takes on the parent's quarter
  // turn, which the colours below depend on.
  child->transform().setParent(&parent->transform(), false);
  child->transform().setLocalPosition({0.5f, 0, 0});  // the parent's x axis points up: world (1, 0.5)
  drawFrame();
  // The probe points are measured from the centre of the view. The camera stands at x = 1, so the
  // child at world (1, 0.5) is read around (0, 0.5). The quarter turn has brought blue to its top
  // left, at (-0.1, 0.6), and green to its bottom right, at (0.1, 0.4).
  EXPECT_TRUE(near(pixelAtWorld(-0.1f, 0.6f), kBlue)) << pixelAtWorld(-0.1f, 0.6f);
  EXPECT_TRUE(near(pixelAtWorld(0.1f, 0.4f), kGreen)) << pixelAtWorld(0.1f, 0.4f);
}

TEST_F(SpriteRenderTest, SortingLayerThenOrderThenEnableOrderDecideWhatIsOnTop) {
  writePicture("test/red", 20, 20, [](int, int) { return kRed; });
  writePicture("test/blue", 20, 20, [](int, int) { return kBlue; });
  addCamera();
  SpriteRenderer* red = addSprite("Red", "test/red");
  SpriteRenderer* blue = addSprite("Blue", "test/blue");
  struct Case {
    const char *redLayer, *blueLayer;
    int redOrder, blueOrder;
    Rgba top;
  } cases[] = {
      {"Default", "Default", 0, 0, kBlue},          // equal: the later enabled draws last
      {"Default", "Default", 1, 0, kRed},
      {"Default", "Default", -3, -4, kRed},
      {"Foreground", "Default", -50, 50, kRed},     // the layer outranks the order
      {"Background", "Default", 50, -50, kBlue},
      {"NoSuchLayer", "Default", 1, 0, kRed},       // an unknown layer draws with Default
  };
  // Both sprites lie at the same place, so the centre pixel shows whichever was drawn last. The
  // layer is compared first, then the order, and the enable order only breaks a full tie.
  for (const auto& c : cases) {
    red->sortingLayerName = c.redLayer;
    blue->sortingLayerName = c.blueLayer;
    red->sortingOrder = c.redOrder;
    blue->sortingOrder = c.blueOrder;
    drawFrame();
    EXPECT_TRUE(near(pixelAtWorld(0, 0), c.top)) << c.redLayer << "/" << c.redOrder << " vs " << c.blueLayer << "/"
                                                 << c.blueOrder << ": " << pixelAtWorld(0, 0);
  }
  red->setEnabled(false);
  red->setEnabled(true);  // enabled again: now the later one
  // The last case left red with the higher order, which would put it on top anyway. Making layer
  // and order equal leaves the enable order as the only thing that can decide.
  red->sortingLayerName = blue->sortingLayerName = "Default";
  red->sortingOrder = blue->sortingOrder = 0;
  drawFrame();
  EXPECT_TRUE(near(pixelAtWorld(0, 0), kRed)) << pixelAtWorld(0, 0);
}

TEST_F(SpriteRenderTest, ColourAlphaAndTheGreyMaterial) {
  // Over black, a blended pixel is just the source colour times its alpha, which keeps the
  // expected values simple.
  addCamera({0, 0, 0, 1});
  SpriteRenderer* r = addSprite("Quad", "test/quad");
  r->material = engine::Material::load("materials/Grey");
  drawFrame();
  Rgba grey = pixelAtWorld(-0.1f, 0.1f);  // red desaturated
  // The grey is a weighted brightness and not an average of the channels: red counts about 0.3,
  // giving 0.3 * 255 = 77. Yellow adds green's 0.59 and gives 0.89 * 255 = 227, where an average
  // would give 85 and 170.
  EXPECT_TRUE(near(grey, {77, 77, 77, 255}, 4)) << grey;
  Rgba yellowGrey = pixelAtWorld(0.1f, -0.1f);
  EXPECT_TRUE(near(yellowGrey, {227, 227, 227, 255}, 4)) << yellowGrey;

  r->material = nullptr;
  r->sprite = engine::Sprite::load("test/white");
  // The picture is white, so the tint alone sets the colour. Half alpha over black gives 0.5 *
  // 255, about 128, in green, and the frame itself stays opaque.
  r->color = {0, 1, 0, 0.5f};
  drawFrame();
  EXPECT_TRUE(near(pixelAtWorld(0, 0), {0, 128, 0, 255}, 3)) << pixelAtWorld(0, 0);
  r->color = {1, 1, 1, 0};
  drawFrame();
  EXPECT_TRUE(near(pixelAtWorld(0, 0), {0, 0, 0, 255}, 1)) << "fully transparent draws nothing";
}

TEST_F(SpriteRenderTest, AMissingPictureIsAMagentaStandInReportedOnce) {
  addCamera();
  addSprite("Ghost", "nowhere/ghost");
  // Several frames are drawn so that a report made once per frame would be counted three times.
  for (int i = 0; i < 3; ++i) drawFrame();
  EXPECT_TRUE(near(pixelAtWorld(0, 0), {255, 0, 255, 255}, 0)) << pixelAtWorld(0, 0);
  EXPECT_EQ(log().count("nowhere/ghost"), 1);

  // A file that is there but is no picture: the same stand-in, one line.
  testing_support::RenderTest::writePicture("test/broken", 2, 2, [](int, int) { return kRed; });
  {
    static const char header[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x20\0\0\0\x20garbage";
    // The valid picture written before is replaced by a PNG signature and the start of a header,
    // followed by junk. The explicit length matters because the header contains zero bytes, where
    // a plain string conversion would stop; the minus one drops only the terminator.
    std::ofstream(temp() + "/content/test/broken.png", std::ios::binary | std::ios::trunc)
        << std::string(header, sizeof header - 1);
  }
  SpriteRenderer* broken = addSprite("Broken", "test/broken", {1, 0, 0});
  // Loading the sprite does not uncover the damage. It comes to light when the picture is needed
  // for drawing, and only then is the magenta shown.
  ASSERT_FALSE(broken->sprite->isStandIn());
  for (int i = 0; i < 3; ++i) drawFrame();
  EXPECT_TRUE(near(pixelAtWorld(1, 0), {255, 0, 255, 255}, 0)) << pixelAtWorld(1, 0);
  EXPECT_EQ(log().count("cannot read the picture"), 1);
}

TEST_F(SpriteRenderTest, SlicedSpritesKeepTheirRimAtAnySize) {
  addCamera();
  SpriteRenderer* r = addSprite("Panel", "ui/panel");
  ASSERT_FALSE(r->sprite->isStandIn()) << "the art build draws ui/panel";
  ASSERT_EQ(r->sprite->border().x, 44);
  r->drawMode = engine::SpriteDrawMode::Sliced;
  r->size = {3, 1};
  drawFrame();
  // The panel's blue band lies 8 to 14 pixels inside its outline, wherever the edge is.
  const Rgba band{0x5b, 0x8f, 0xb9, 255};
  // At 100 pixels per unit, 0.10 and 0.11 units are 10 and 11 pixels inward from an edge, within
  // the band of 8 to 14. The band must stay there although the panel is drawn 3 units wide and 1
  // high.
  EXPECT_TRUE(near(pixelAtWorld(-1.5f + 0.10f, 0), band, 12)) << pixelAtWorld(-1.5f + 0.10f, 0);
  EXPECT_TRUE(near(pixelAtWorld(1.5f - 0.11f, 0), band, 12)) << pixelAtWorld(1.5f - 0.11f, 0);
  EXPECT_TRUE(near(pixelAtWorld(0, 0.5f - 0.11f), band, 12)) << pixelAtWorld(0, 0.5f - 0.11f);
  Rgba paper = pixelAtWorld(0, 0);
  EXPECT_GT(paper.r, 225);
  EXPECT_GT(paper.g, 210);
  // The panel is 3 units wide and ends at -1.5, so this point is just beyond its left edge.
  EXPECT_TRUE(near(pixelAtWorld(-1.55f, 0), {51, 77, 128, 255})) << "nothing outside the size";
}

TEST_F(SpriteRenderTest, CamerasDrawInDepthOrderAndOnlyTheirLayers) {
  writePicture("test/red", 20, 20, [](int, int) { return kRed; });
  engine::Camera* first = addCamera({0, 0, 0, 1});
  SpriteRenderer* onLayer5 = addSprite("Layer5", "test/red", {-1, 0, 0});
  onLayer5->gameObject().setLayer(5);
  addSprite("Layer0", "test/quad", {1, 0, 0});
  // Bit n of the mask admits layer n, so this camera sees layer 0 and not the sprite on layer 5.
  first->cullingMask.value = 1u << 0;
  drawFrame();
  EXPECT_TRUE(near(pixelAtWorld(-1, 0), {0, 0, 0, 255})) << "layer 5 is not in the mask";
  EXPECT_TRUE(near(pixelAtWorld(0.9f, 0.1f), kRed));

  auto* overlay = world().createGameObject("Overlay Camera");
  overlay->transform().setPosition({0, 0, -10});
  auto* second = overlay->addComponent<engine::Camera>();
  // Both cameras share position and size, so a world point falls on the same pixel in either
  // picture.
  second->orthographicSize = first->orthographicSize;
  second->depth = 1;
  second->clearColor = false;  // draws over the first camera's picture
  second->cullingMask.value = 1u << 5;
  drawFrame();
  EXPECT_TRUE(near(pixelAtWorld(-1, 0), kRed));
  EXPECT_TRUE(near(pixelAtWorld(0.9f, 0.1f), kRed));

  second->clearColor = true;
  second->backgroundColor = {0, 1, 0, 1};
  drawFrame();
  // The second camera has the greater depth and draws later. Its mask leaves out the quad on layer
  // 0, so only its green background remains at this point.
  EXPECT_TRUE(near(pixelAtWorld(0.9f, 0.1f), kGreen)) << "a later camera that clears hides the earlier ones";
  EXPECT_EQ(renderer().lastFrame().cameras, 2);
}

TEST_F(SpriteRenderTest, ParticlesAreRoundDotsSortedAmongTheSprites) {
  addCamera({0, 0, 0, 1});
  writePicture("test/blue", 20, 20, [](int, int) { return kBlue; });
  addSprite("Under", "test/blue");
  auto* go = world().createGameObject("Sparks");
  auto* ps = go->addComponent<engine::ParticleSystem>();
  // Automatic emission is switched off, so emit(1) makes the only particle. With no speed and ten
  // seconds to live it stays at the origin through the frames drawn here.
  ps->playOnAwake = false;
  ps->rateOverTime = 0;
  ps->startSpeed = {0, 0};
  ps->startSize = {1, 1};
  ps->startLifetime = {10, 10};
  ps->startColor = {1, 0, 0, 1};
  ps->emit(1);
  ASSERT_EQ(ps->particleCount(), 1);
  drawFrame();
  // No sorting layer has been set on the system yet, so this checks that its default places it
  // above sprites in the Default layer.
  EXPECT_TRUE(near(pixelAtWorld(0, 0), kRed)) << "effects draw over the default layer: " << pixelAtWorld(0, 0);
  // A size of 1 gives a radius of 0.5. The point at 0.47 is almost on the rim and nearly black,
  // while (0.2, 0.2) is about 0.28 from the centre and still mostly red, hence the wide
  // tolerances.
  EXPECT_TRUE(near(pixelAtWorld(0.47f, 0), {0, 0, 0, 255}, 30)) << "the dot fades out at its rim: " << pixelAtWorld(0.47f, 0);
  EXPECT_TRUE(near(pixelAtWorld(0.2f, 0.2f), kRed, 60)) << pixelAtWorld(0.2f, 0.2f);
  EXPECT_EQ(renderer().lastFrame().particles, 1);

  ps->sortingLayerName = "Background";
  drawFrame();
  EXPECT_TRUE(near(pixelAtWorld(0, 0), kBlue)) << "the sprite now covers it: " << pixelAtWorld(0, 0);
  ps->sortingLayerName = "Default";
  ps->sprite = engine::Sprite::load("test/quad");
  // The red dot is removed and the start colour made white before the next emission, so that the
  // sprite's own colours come through without a tint.
  ps->clear();
  ps->startColor = engine::Color::white();
  ps->emit(1);
  drawFrame();
  // The particle's size stretches the quad to 1 unit, so the quarters have their middles at 0.25.
  // At its natural 0.4 units the quad would not reach that far.
  EXPECT_TRUE(near(pixelAtWorld(-0.25f, 0.25f), kRed)) << "a particle with a sprite shows the sprite";
  EXPECT_TRUE(near(pixelAtWorld(0.25f, 0.25f), kBlue));
}

TEST_F(SpriteRenderTest, SpritesOutsideTheViewAreNotDrawn) {
  addCamera();
  for (int i = 0; i < 10; ++i) addSprite("Far", "test/quad", {100.0f + i, 0, 0});
  addSprite("Near", "test/quad");
  drawFrame();
  // The ten sprites from x = 100 onwards are outside the view and must not be counted; only the
  // one at the origin is.
  EXPECT_EQ(renderer().lastFrame().sprites, 1);
}

TEST_F(SpriteRenderTest, ACameraCaptureWritesOnlyWhatThatCameraSees) {
  engine::Camera* cam = addCamera({0, 0, 1, 1});
  addSprite("Quad", "test/quad");
  // The backend is set through a static call and outlives the test body unless it is cleared,
  // hence the reset to null at the end.
  engine::ScreenCapture::setBackend(&renderer());
  std::string file = temp() + "/shot.png";
  ASSERT_TRUE(engine::ScreenCapture::captureCamera(*cam, {0, 0, 100, 50}, file));
  std::string why;
  SDL_Surface* shot = engine::sdl::loadPng(file, why);
  ASSERT_NE(shot, nullptr) << why;
  // The picture takes its size from the requested rectangle and not from the window.
  EXPECT_EQ(shot->w, 100);
  EXPECT_EQ(shot->h, 50);
  SDL_FreeSurface(shot);
  // Missing folders are not created: the capture returns false and logs the reason.
  EXPECT_FALSE(engine::ScreenCapture::captureCamera(*cam, {0, 0, 100, 50}, temp() + "/no/such/folder/shot.png"));
  EXPECT_TRUE(log().contains("cannot write"));
  engine::ScreenCapture::setBackend(nullptr);
}

TEST_F(SpriteRenderTest, AScreenshotAskedForDuringAFrameIsWrittenAfterIt) {
  addCamera({1, 0, 0, 1});
  engine::ScreenCapture::setBackend(&renderer());
  std::string file = temp() + "/frame.png";
  engine::ScreenCapture::captureScreenshot(file);
  // The call only notes the request. The file appears once a frame has been drawn and finishFrame
  // has run.
  EXPECT_FALSE(std::filesystem::exists(file));
  drawFrame();
  renderer().finishFrame();
  std::string why;
  SDL_Surface* shot = engine::sdl::loadPng(file, why);
  ASSERT_NE(shot, nullptr) << why;
  EXPECT_EQ(shot->w, kWidth);
  // The loaded surface may have another pixel layout. RGBA32 fixes the byte order as red, green,
  // blue, alpha on every platform, so p[0] and p[1] are red and green of the top left pixel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* p = static_cast<const Uint8*>(rgba->pixels);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 0);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
  engine::ScreenCapture::setBackend(nullptr);
}

TEST_F(SpriteRenderTest, WhoAsksForAScreenshotHearsOnceWhetherItWasWrittenAndWhyNot) {
  addCamera({0, 0, 1, 1});
  engine::ScreenCapture::setBackend(&renderer());
  struct Heard {
    int calls = 0;
    bool written = false;
    std::string why;
  } good, bad;
  auto listen = [](Heard& h) {
    // The callback holds a reference, so the Heard it writes to must live until finishFrame has
    // answered the request.
    return [&h](bool written, const std::string& why) {
      ++h.calls;
      h.written = written;
      h.why = why;
    };
  };
  const std::string file = temp() + "/told.png";
  const std::string nowhere = temp() + "/no/such/folder/told.png";
  engine::ScreenCapture::captureScreenshot(file, listen(good));
  engine::ScreenCapture::captureScreenshot(nowhere, listen(bad));
  EXPECT_EQ(good.calls + bad.calls, 0) << "nothing is written before the frame is drawn";
  drawFrame();
  renderer().finishFrame();
  // The second call has no request left to serve. It would raise the counts to 2 if an answered
  // request stayed in the queue.
  renderer().finishFrame();
  EXPECT_EQ(good.calls, 1);
  EXPECT_TRUE(good.written);
  EXPECT_EQ(good.why, "");
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(bad.calls, 1);
  EXPECT_FALSE(bad.written);
  EXPECT_NE(bad.why.find("No such file or directory"), std::string::npos) << bad.why;
  EXPECT_FALSE(std::filesystem::exists(nowhere));
  engine::ScreenCapture::setBackend(nullptr);

  Heard alone;
  // The file from the first part still exists, so the answer must come from this request and not
  // from a look at the disk.
  engine::ScreenCapture::captureScreenshot(file, listen(alone));
  EXPECT_EQ(alone.calls, 1) << "without a renderer the answer comes at once";
  EXPECT_FALSE(alone.written);
}

}  // namespace

namespace {

// Draws a red line and a green circle every frame.
class GizmoPainter : public engine::Component {
  GRENDIVAR_COMPONENT(GizmoPainter)

 public:
  void Update() override {
    // The line crosses the white sprite at y = 0.2 and runs past it on both sides, so it can be
    // probed over the sprite and over bare background.
    engine::Gizmos::line({-1, 0.2f, 0}, {1, 0.2f, 0}, {1, 0, 0, 1});
    engine::Gizmos::circle({0, -0.3f, 0}, 0.4f, {0, 1, 0, 1});
  }
  static void declare(engine::TypeBuilder<GizmoPainter>&) {}
};
GRENDIVAR_DEFINE_COMPONENT(GizmoPainter, engine::Component)

// The debug drawing lands in the main camera's picture, over the sprites.
TEST_F(SpriteRenderTest, DebugShapesAreDrawnOverTheSpritesThroughTheMainCamera) {
  addCamera({0, 0, 0, 1});
  auto* sprite = world().createGameObject("White");
  sprite->transform().setPosition({0, 0.2f, 0});
  sprite->addComponent<SpriteRenderer>()->sprite = engine::Sprite::load("test/white");
  world().createGameObject("Painter")->addComponent<GizmoPainter>();
  drawFrame();
  // The painter makes its calls in this frame too, but while drawing is off they are dropped and
  // not counted.
  EXPECT_EQ(renderer().lastFrame().gizmos, 0);  // off
  EXPECT_TRUE(near(pixelAtWorld(0, 0.2f), {255, 255, 255, 255})) << pixelAtWorld(0, 0.2f);
  engine::Gizmos::setEnabled(true);
  drawFrame();
  EXPECT_EQ(renderer().lastFrame().gizmos, 2);
  EXPECT_TRUE(near(pixelAtWorld(0, 0.2f), kRed)) << pixelAtWorld(0, 0.2f);
  EXPECT_TRUE(near(pixelAtWorld(-0.5f, 0.2f), kRed)) << pixelAtWorld(-0.5f, 0.2f);
  // The circle's centre is (0, -0.3) and its radius 0.4, so its lowest point is at y = -0.7. The
  // next probe, (0.397, -0.27), lies about 0.398 from the centre, on the rim at the right.
  EXPECT_TRUE(near(pixelAtWorld(0, -0.7f), kGreen)) << pixelAtWorld(0, -0.7f);
  EXPECT_TRUE(near(pixelAtWorld(0.397f, -0.27f), kGreen)) << pixelAtWorld(0.397f, -0.27f);
  EXPECT_TRUE(near(pixelAtWorld(0, -0.3f), {0, 0, 0, 255}));  // a circle, not a disc
}

}  // namespace
