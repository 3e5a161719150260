/*
 * Loads the DevUiTest scene from the real content folders, draws it into an offscreen target and
 * checks pixels, fonts and clicks. SetUp brings the scene up and steps it a few frames. draw()
 * then renders and stores one surface, and at() reads from that stored surface, so draw() has to
 * come first. Clicks go through the input system's mouse and are checked by the log lines and the
 * label they change.
 */
#include <set>

#include "app/DevClickLogger.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Text.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/sdl/FontLibrary.hpp"
#include "engine/sdl/TtfFontMetrics.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTypes.hpp"
#include "tests/engine/sdl/RenderTest.hpp"

namespace {

using testing_support::Rgba;

// The developer UI scene at the game's default window size, drawn headless:
// what scripts/check-game looks at, checked pixel by pixel here.
class DevSceneTest : public testing_support::EngineTest {
 protected:
  static constexpr int W = 1280, H = 640;
  // The order matters: component types and content roots must be known before the scene is looked
  // up and loaded, and the screen has its size before the layout runs. The three steps give the
  // scene time to start and lay itself out.
  void SetUp() override {
    EngineTest::SetUp();
    engine::registerUiTypes(engine::TypeRegistry::global());
    app::registerAppTypes(engine::TypeRegistry::global());
    engine::Resources::setRoots({GRENDIVAR_CONTENT_DIR, GRENDIVAR_GENERATED_DIR});
    engine::Screen::setSize(W, H);
    target_ = engine::sdl::HeadlessTarget::create(W, H);
    ASSERT_TRUE(target_);
    renderer_ = std::make_unique<engine::sdl::Renderer>(target_->renderer());
    ASSERT_TRUE(engine::SceneManager::exists("DevUiTest"));
    world().scenes().loadScene("DevUiTest");
    step(3);
  }
  // The frame is freed here because readPixels() leaves it to the fixture. The renderer draws
  // through the target's SDL renderer, so it has to go before the target does.
  void TearDown() override {
    if (frame_) SDL_FreeSurface(frame_);
    EngineTest::TearDown();
    renderer_.reset();
    target_.reset();
  }
  void draw() {
    renderer_->renderFrame();
    // A second draw() in one test replaces the first picture, whose surface would leak otherwise.
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = renderer_->readPixels();
    ASSERT_NE(frame_, nullptr);
  }
  Rgba at(int x, int y) const {  // y from the bottom
    // Surface rows run from the top, so y = 0 reads row 639. Each pixel is taken as four bytes in
    // the order red, green, blue, alpha.
    const auto* p = static_cast<const Uint8*>(frame_->pixels) + (H - 1 - y) * frame_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  engine::GameObject* find(const std::string& path) { return world().scenes().activeScene().find(path); }

  std::unique_ptr<engine::sdl::HeadlessTarget> target_;
  std::unique_ptr<engine::sdl::Renderer> renderer_;
  SDL_Surface* frame_ = nullptr;
};

TEST_F(DevSceneTest, TheScreenshotShowsTheSpritesAndTheChineseLine) {
  draw();
  // A scene can look right and still have logged an error while loading, so that fails the test
  // too.
  for (const auto& l : log().lines) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;

  // Each spot has its own test in place of one exact colour, as paper and buttons come from
  // pictures with shading. The lambdas capture nothing, which lets them be plain function
  // pointers.
  struct Spot {
    const char* what;
    int x, y;
    bool (*ok)(Rgba);
  } spots[] = {
      {"the camera's background", 20, 620, [](Rgba c) { return testing_support::near(c, {61, 107, 153, 255}, 2); }},
      {"the panel's paper", 400, 250, [](Rgba c) { return c.r > 230 && c.g > 215 && c.b > 180; }},
      {"the orange button", 530, 211, [](Rgba c) { return c.r > 220 && c.g > 110 && c.g < 200 && c.b < 90; }},
      {"the first world heart", 1030, 90, [](Rgba c) { return c.r > 200 && c.g < 80 && c.b < 80; }},
      {"the grey world heart", 1190, 90, [](Rgba c) { return std::abs(c.r - c.g) < 6 && std::abs(c.g - c.b) < 6 && c.r > 60; }},
      {"the sliced sign in the world", 180, 100, [](Rgba c) { return c.r > 230 && c.g > 215 && c.b > 180; }},
  };
  for (const Spot& s : spots) EXPECT_TRUE(s.ok(at(s.x, s.y))) << s.what << " at " << s.x << "," << s.y << ": " << at(s.x, s.y);

  // The Chinese line: red ink across its rectangle, and none of it a stand-in.
  int red = 0, left = 0, right = 0;
  // The rectangle runs from x 368 to 912, so its middle is 640. Ink on both sides of that shows
  // the line is centred and not cut off.
  for (int y = 426; y < 477; ++y)
    for (int x = 368; x < 912; ++x) {
      Rgba c = at(x, y);
      if (c.r > 140 && c.g < 110 && c.b < 100) {
        ++red;
        (x < 640 ? left : right)++;
      }
    }
  EXPECT_GT(red, 1500);
  EXPECT_GT(left, 500) << "the line is centred";
  EXPECT_GT(right, 500);

  // Every second pixel in both directions is enough here and saves three quarters of the reads.
  std::set<uint32_t> colours;
  int magenta = 0;
  for (int y = 0; y < H; y += 2)
    for (int x = 0; x < W; x += 2) {
      Rgba c = at(x, y);
      colours.insert(static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b));
      // Magenta is what a missing sprite draws as.
      if (c.r == 255 && c.g == 0 && c.b == 255) ++magenta;
    }
  EXPECT_GT(colours.size(), 200u) << "not a blank picture";
  EXPECT_EQ(magenta, 0) << "every sprite of the scene exists";
}

TEST_F(DevSceneTest, TheChineseLineIsDrawnFromFontsThatHaveItsGlyphs) {
  auto* go = find("Canvas/Panel/Chinese");
  ASSERT_NE(go, nullptr);
  auto* text = go->getComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  engine::sdl::FontLibrary& fonts = renderer_->fonts();
  std::string locale = engine::sdl::TtfFontMetrics::currentLocale();
  // The primary face need not hold each character. faceForGlyph() may choose another one, and it
  // is that chosen face which must have the glyph.
  const auto& primary = fonts.faceFor(text->font, locale);
  for (char32_t c : engine::utf8Decode(text->text))
    EXPECT_TRUE(fonts.hasGlyph(fonts.faceForGlyph(primary, c, locale), c)) << "U+" << std::hex << static_cast<unsigned>(c);
}

TEST_F(DevSceneTest, ClickingTheButtonIsLoggedAndCounted) {
  auto* mouse = engine::InputSystem::current().mouse();
  ASSERT_NE(mouse, nullptr);
  // Press and release go into separate frames, so the button sees a full click each time. The
  // second round shows that the count goes up.
  for (int i = 0; i < 2; ++i) {
    mouse->queueMove({640, 211});
    mouse->queueButton(engine::MouseButton::Left, true);
    step();
    mouse->queueButton(engine::MouseButton::Left, false);
    step();
  }
  EXPECT_EQ(log().count("DevUiTest: button clicked 1"), 1);
  EXPECT_EQ(log().count("DevUiTest: button clicked 2"), 1);
  auto* label = find("Canvas/Panel/Button/Label")->getComponent<engine::Text>();
  EXPECT_EQ(label->text, "Clicked 2");
  // A click on the panel beside the button is no click of it.
  mouse->queueMove({400, 250});
  mouse->queueButton(engine::MouseButton::Left, true);
  step();
  mouse->queueButton(engine::MouseButton::Left, false);
  step();
  // The shorter text matches both earlier lines, so a total of 2 means the click beside the button
  // added none.
  EXPECT_EQ(log().count("DevUiTest: button clicked"), 2);
}

}  // namespace
