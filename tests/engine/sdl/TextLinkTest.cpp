#include <SDL_ttf.h>

#include "engine/core/RectTransform.hpp"
#include "engine/sdl/FontLibrary.hpp"
#include "engine/sdl/TtfFontMetrics.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTypes.hpp"
#include "tests/engine/sdl/RenderTest.hpp"

namespace {

using engine::Vector2;

// The link hit test of a privacy line, with the layout the real fonts give.
class TextLinkTest : public testing_support::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    engine::registerUiTypes(engine::TypeRegistry::global());
    // A canvas at half a unit per pixel, so layout units and pixels differ.
    auto* c = world().createGameObject("Canvas", nullptr, true);
    auto* scaler = c->addComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenHeight;
    scaler->referenceHeight = 2 * kHeight;
    c->addComponent<engine::Canvas>();
    auto* go = world().createGameObject("Line", &c->transform(), true);
    go->rectTransform()->setSizeDelta({600, 120});
    text = go->addComponent<engine::Text>();
    text->fontSize = 32;
    text->color = engine::Color::white();
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->text = "Read <link=\"https://example.com/privacy/\">our privacy page</link> or <link=\"terms\">WWW</link>.";
    step();
  }
  // Screen point of a local point of the text (canvas world space is screen pixels).
  Vector2 toScreen(Vector2 local) const { return text->transform().transformPoint({local.x, local.y, 0}); }
  // The glyph boxes of link `link`, joined.
  engine::Rect linkBox(int link) const {
    const auto& layout = text->layout();
    float x0 = 1e9f, x1 = -1e9f, y0 = 0, y1 = 0;
    for (const auto& g : layout.glyphs) {
      if (text->runs()[static_cast<size_t>(g.run)].link != link) continue;
      x0 = std::min(x0, g.box.xMin());
      x1 = std::max(x1, g.box.xMax());
      y0 = g.box.yMin();
      y1 = g.box.yMax();
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  engine::Text* text = nullptr;
};

TEST_F(TextLinkTest, TheLayoutUsesTheRealGlyphWidths) {
  ASSERT_NE(dynamic_cast<const engine::sdl::TtfFontMetrics*>(&engine::TextLayout::metrics()), nullptr);
  // "WWW" is far wider than three average letters in a real font.
  engine::Rect w = linkBox(1);
  engine::sdl::FontLibrary& fonts = renderer().fonts();
  TTF_Font* f = fonts.open(fonts.defaultFace("en"), 32, false, false);
  ASSERT_NE(f, nullptr);
  int measured = 0, h = 0;
  TTF_SizeUTF8(f, "WWW", &measured, &h);
  EXPECT_NEAR(w.width, static_cast<float>(measured), 3.0f);
  EXPECT_GT(w.width, 3 * 0.5f * 32 * 1.4f) << "a fixed advance would give 48";
}

TEST_F(TextLinkTest, APointOverALinkGivesItsIdAndAnyOtherPointNothing) {
  engine::Rect privacy = linkBox(0), terms = linkBox(1);
  ASSERT_EQ(text->layout().lines.size(), 1u) << "the line fits its rectangle";
  struct Case {
    Vector2 local;
    const char* expected;
  } cases[] = {
      {privacy.center(), "https://example.com/privacy/"},
      {{privacy.xMin() + 1, privacy.center().y}, "https://example.com/privacy/"},
      {{privacy.xMax() - 1, privacy.center().y}, "https://example.com/privacy/"},
      {terms.center(), "terms"},
      {{privacy.xMin() - 20, privacy.center().y}, ""},  // in "Read"
      {{(privacy.xMax() + terms.xMin()) / 2, terms.center().y}, ""},  // in " or "
      {{terms.center().x, terms.yMax() + 30}, ""},  // above the line
  };
  for (const Case& c : cases)
    EXPECT_EQ(text->linkAt(toScreen(c.local)), c.expected) << c.local.x << ", " << c.local.y;
}

TEST_F(TextLinkTest, WhatIsDrawnIsWhereTheLinkIsHit) {
  drawFrame();
  // Every inked pixel inside the box of "WWW" (in screen pixels) is over that link.
  engine::Rect terms = linkBox(1);
  Vector2 a = toScreen(terms.min()), b = toScreen(terms.max());
  int ink = 0, wrong = 0;
  for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y) {
    for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
      testing_support::Rgba p = pixel(x, y);
      if (p.r + p.g + p.b < 300) continue;
      ++ink;
      if (text->linkAt({x + 0.5f, y + 0.5f}) != "terms") ++wrong;
    }
  }
  EXPECT_GT(ink, 60) << a.x << "," << a.y << " " << b.x << "," << b.y;
  EXPECT_EQ(wrong, 0);
  // And the letters of the link sit inside its box: no ink just left of it, in the space before it.
  int before = 0;
  for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y) {
    testing_support::Rgba p = pixel(static_cast<int>(a.x) - 2, y);
    if (p.r + p.g + p.b >= 300) ++before;
  }
  EXPECT_EQ(before, 0);
}

}  // namespace
