// The game's text markup, line layout with a fixed-advance font, and the
// link hit test on a rich text.
#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Text.hpp"
#include "tests/engine/ui/UiTest.hpp"

using engine::Color;
using engine::Rect;
using engine::TextRun;
using engine::Vector2;

namespace {

// Runs written compactly: "text|b" bold, "|c=#rrggbb", "|s=N", "|l=N" link.
std::string describe(const engine::RichTextDocument& d) {
  std::string out;
  for (const TextRun& r : d.runs) {
    if (!out.empty()) out += " / ";
    out += "'" + r.text + "'";
    if (r.bold) out += "|b";
    if (r.italic) out += "|i";
    if (r.hasColor) {
      char buf[16];
      // Adding 0.5 before the cast rounds to the nearest byte instead of cutting off. Alpha is not
      // printed, which is why the row with #00ff0080 expects only 00ff00.
      std::snprintf(buf, sizeof buf, "|c=%02x%02x%02x", static_cast<int>(r.color.r * 255 + 0.5f),
                    static_cast<int>(r.color.g * 255 + 0.5f), static_cast<int>(r.color.b * 255 + 0.5f));
      out += buf;
    }
    // A size of 0 means that the run has no size of its own, and a negative link means that it
    // belongs to no link. Otherwise link is the index into the document's links.
    if (r.size > 0) out += "|s=" + engine::toText(r.size);
    if (r.link >= 0) out += "|l=" + std::to_string(r.link);
  }
  return out;
}

TEST(RichTextParse, TagsBecomeRunsAndEverythingElseStaysText) {
  struct Row {
    const char* markup;
    const char* runs;
  };
  // A tag that is unknown or has a bad value stays in the text, but a closing tag of a known kind
  // is swallowed even without a matching opening: "<color=sky>x</color>" keeps its first tag and
  // loses its last. A stray "</b>" still ends the run, so the text around it comes out as two runs
  // of equal style.
  const Row rows[] = {
      {"plain words", "'plain words'"},
      {"a<b>b</b>c", "'a' / 'b'|b / 'c'"},
      {"<color=#ff0000>red</color> and <color=#00ff0080>green</color>", "'red'|c=ff0000 / ' and ' / 'green'|c=00ff00"},
      {"<size=40>big</size>small", "'big'|s=40 / 'small'"},
      {"<b><color=#0000ff>x</color>y</b>z", "'x'|b|c=0000ff / 'y'|b / 'z'"},
      {"<i>lean</i>", "'lean'|i"},
      {"<b>to the end", "'to the end'|b"},
      {"stray</b> close", "'stray' / ' close'"},
      {"<u>under</u>", "'<u>under</u>'"},
      {"<color=sky>x</color>", "'<color=sky>x'"},
      {"<size=-3>x", "'<size=-3>x'"},
      {"1 < 2 and 3 > 2", "'1 < 2 and 3 > 2'"},
      {"a <b", "'a <b'"},
      {"line<br>break", "'line\nbreak'"},
      {"<COLOR=#FF0000>caps</COLOR>", "'caps'|c=ff0000"},
      {"设置<b>隐私</b>", "'设置' / '隐私'|b"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.markup);
    EXPECT_EQ(describe(engine::parseRichText(r.markup)), r.runs);
  }
}

TEST(RichTextParse, LinksKeepTheirIdAndVisibleText) {
  const std::string url = "https://example.com/privacy/";
  engine::RichTextDocument d = engine::parseRichText("<link=\"" + url + "\">" + url + "</link>");
  ASSERT_EQ(d.links.size(), 1u);
  EXPECT_EQ(d.links[0].id, url);
  EXPECT_EQ(d.links[0].text, url);
  EXPECT_EQ(d.plainText(), url);

  // The id may be bare or in single or double quotes. The bold part splits the first link into two
  // runs that both carry index 0, while links[0].text joins them again to "the terms".
  d = engine::parseRichText("See <link=terms>the <b>terms</b></link> or <link='a=b?c'>this</link>.");
  ASSERT_EQ(d.links.size(), 2u);
  EXPECT_EQ(d.links[0].id, "terms");
  EXPECT_EQ(d.links[0].text, "the terms");
  EXPECT_EQ(d.links[1].id, "a=b?c");
  EXPECT_EQ(describe(d), "'See ' / 'the '|l=0 / 'terms'|b|l=0 / ' or ' / 'this'|l=1 / '.'");
}

TEST(RichTextParse, WithRichTextOffTheMarkupIsShownAsItIs) {
  engine::RichTextDocument d = engine::parseRichText("<b>bold</b>", false);
  EXPECT_EQ(describe(d), "'<b>bold</b>'");
  EXPECT_TRUE(d.links.empty());
}

// --- layout -------------------------------------------------------------------

class TextLayoutTest : public ::testing::Test {
 protected:
  // Font size 20 with the fixed-advance font: 10 units a letter, 20 a CJK
  // character, 24 a line.
  engine::TextLayoutResult lay(const std::string& markup, Rect rect, engine::TextAnchor a = engine::TextAnchor::UpperLeft,
                               engine::VerticalWrapMode v = engine::VerticalWrapMode::Overflow) {
    // The request only points at the runs, so the document must be alive while layoutText reads
    // them. Each call to lay() replaces the document of the call before.
    doc = engine::parseRichText(markup);
    engine::TextLayoutRequest req;
    req.runs = &doc.runs;
    req.rect = rect;
    req.font.size = 20;
    req.alignment = a;
    req.verticalOverflow = v;
    return engine::layoutText(req, metrics);
  }
  static std::vector<std::string> lineTexts(const engine::TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const engine::GlyphBox& g : r.glyphs) {
      // Grows the list up to the glyph's line number. A line without glyphs before it becomes an
      // empty string, one after the last glyph does not appear, and empty text gives an empty
      // list.
      if (static_cast<size_t>(g.line) >= out.size()) out.resize(static_cast<size_t>(g.line) + 1);
      out[static_cast<size_t>(g.line)] += engine::utf8Encode(std::u32string(1, g.codepoint));
    }
    return out;
  }
  // Handed straight to layoutText, whereas the link tests replace metrics through
  // TextLayout::setMetrics.
  engine::FixedAdvanceMetrics metrics;
  engine::RichTextDocument doc;
};

TEST_F(TextLayoutTest, LinesBreakAtSpacesAroundWideCharactersAndInsideOverlongWords) {
  struct Row {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // At width 75 "aaa bbb" takes 70 and its trailing space reaches 80, yet stays on the line; at 65
  // the 70 no longer fit and "bbb" moves down. In the mixed row, two letters and one wide
  // character take 40, and a second wide character would make 60, over the 50 allowed.
  const Row rows[] = {
      {"aaa bbb", 100, {"aaa bbb"}},
      {"aaa bbb", 50, {"aaa ", "bbb"}},
      {"aaa bbb ccc", 75, {"aaa bbb ", "ccc"}},  // a space may hang over the edge
      {"aaa bbb ccc", 65, {"aaa ", "bbb ", "ccc"}},
      {"abcdefgh", 50, {"abcde", "fgh"}},
      {"设置隐私链接", 60, {"设置隐", "私链接"}},
      {"ab设置", 50, {"ab设", "置"}},
      {"one\ntwo", 200, {"one", "two"}},
      {"", 100, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(lineTexts(lay(r.text, {0, 0, r.width, 500})), r.lines);
  }
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
  const Rect rect{-100, -50, 200, 100};
  struct Row {
    engine::TextAnchor anchor;
    float x, top;  // where the line "abcd" (40 wide, 24 high) starts and its top
  };
  // The y axis points up, so the rectangle covers -50 to 50 and its top is 50. A centred line
  // starts at 0 - 40 / 2 = -20, and a right-aligned one at 100 - 40 = 60. The tops are 0 + 24 / 2
  // = 12 in the middle and -50 + 24 = -26 at the bottom.
  const Row rows[] = {{engine::TextAnchor::UpperLeft, -100, 50},   {engine::TextAnchor::UpperCenter, -20, 50},
                      {engine::TextAnchor::UpperRight, 60, 50},    {engine::TextAnchor::MiddleLeft, -100, 12},
                      {engine::TextAnchor::MiddleCenter, -20, 12}, {engine::TextAnchor::LowerRight, 60, -26}};
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.anchor));
    engine::TextLayoutResult l = lay("abcd", rect, r.anchor);
    ASSERT_EQ(l.glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(l.glyphs[0].box.x, r.x);
    EXPECT_FLOAT_EQ(l.glyphs[0].box.yMax(), r.top);
    EXPECT_FLOAT_EQ(l.glyphs[3].box.xMax(), r.x + 40);
  }
}

TEST_F(TextLayoutTest, TrailingSpacesDoNotShiftCentredLines) {
  // Only the 20 units of "ab" count: (100 - 20) / 2 = 40. With the three spaces the line would be
  // 50 wide and start at 25.
  engine::TextLayoutResult l = lay("ab   ", {0, 0, 100, 30}, engine::TextAnchor::UpperCenter);
  EXPECT_FLOAT_EQ(l.glyphs[0].box.x, 40);
}

TEST_F(TextLayoutTest, TruncateDropsLinesThatDoNotFitButKeepsTheFirst) {
  // Two lines take 48 of the 50 units and a third would need 72. The preferred height still
  // reports all three lines, so a caller can learn how much room the whole text wants.
  engine::TextLayoutResult l = lay("a\nb\nc", {0, 0, 100, 50}, engine::TextAnchor::UpperLeft, engine::VerticalWrapMode::Truncate);
  EXPECT_EQ(lineTexts(l), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(l.truncated);
  EXPECT_FLOAT_EQ(l.preferredSize.y, 72);
  l = lay("tall", {0, 0, 100, 5}, engine::TextAnchor::UpperLeft, engine::VerticalWrapMode::Truncate);
  EXPECT_EQ(lineTexts(l), (std::vector<std::string>{"tall"}));
}

TEST_F(TextLayoutTest, SpansJoinGlyphsOfOneRunOnOneLine) {
  engine::TextLayoutResult l = lay("ab<b>cd ef</b>gh", {0, 0, 60, 100});
  std::vector<std::string> spans;
  for (const engine::TextSpan& s : l.spans) spans.push_back(s.text + (s.font.bold ? "|b" : "") + "@" + std::to_string(s.line));
  EXPECT_EQ(spans, (std::vector<std::string>{"ab@0", "cd |b@0", "ef|b@1", "gh@1"}));
  // The span starts after the 20 units of "ab", and its width of 30 includes the trailing space.
  EXPECT_FLOAT_EQ(l.spans[1].box.x, 20);
  EXPECT_FLOAT_EQ(l.spans[1].box.width, 30);
  EXPECT_FLOAT_EQ(l.spans[0].baseline, 100 - 16);
}

TEST_F(TextLayoutTest, BiggerRunsMakeTallerLines) {
  // The biggest run sets the height of its line: 24 at size 20 becomes 48 at size 40. The line
  // after it goes back to 24, and the advance of "B" doubles from 10 to 20.
  engine::TextLayoutResult l = lay("a<size=40>B</size>\nc", {0, 0, 200, 200});
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_FLOAT_EQ(l.lines[0].height, 48);
  EXPECT_FLOAT_EQ(l.lines[1].height, 24);
  EXPECT_FLOAT_EQ(l.glyphs[1].box.width, 20);
}

// --- the text component and its links --------------------------------------------

class LinkTest : public ui_testing::UiTest {
 protected:
  // A 400 x 100 text centred on the screen: its top-left corner is at (600, 450).
  engine::Text* makeText(engine::Canvas& canvas, const std::string& markup) {
    engine::GameObject* go = makeElement("Text", canvas.gameObject(), {0, 0}, {400, 100});
    auto* t = go->addComponent<engine::Text>();
    t->fontSize = 20;
    t->text = markup;
    return t;
  }
};

TEST_F(LinkTest, TheLinkUnderAPointIsFoundByItsGlyphs) {
  engine::Canvas* canvas = makeCanvas();
  // "Read " is 50 units, "terms" 50, " and " 50, "privacy" 70.
  engine::Text* t = makeText(*canvas, "Read <link=\"terms\">terms</link> and <link=\"privacy\">privacy</link>.");
  const float top = 450, mid = top - 12;
  struct Row {
    Vector2 at;
    const char* id;
  };
  // "terms" covers x 650 to 700, "privacy" 750 to 820 and the full stop 820 to 830. The left edge,
  // 650, already belongs to the link. The line is 24 high, from 426 to 450, so top - 30 lies below
  // it, still inside the text's rectangle but on no glyph.
  const Row rows[] = {{{605, mid}, ""},        {{655, mid}, "terms"},  {{650, mid}, "terms"},   {{699.5f, mid}, "terms"},
                      {{720, mid}, ""},        {{760, mid}, "privacy"}, {{819, top - 1}, "privacy"},
                      {{825, mid}, ""},        {{655, top - 30}, ""},  {{655, top + 5}, ""},    {{100, 100}, ""}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.at.x) + ", " + std::to_string(r.at.y));
    EXPECT_EQ(t->linkAt(r.at), r.id);
  }
  // The index counts links in the order of the markup from 0, and -1 means that no link is there.
  EXPECT_EQ(t->linkIndexAt({760, mid}), 1);
  EXPECT_EQ(t->linkIndexAt({605, mid}), -1);
}

TEST_F(LinkTest, ALinkThatWrapsIsHitOnBothLines) {
  engine::Canvas* canvas = makeCanvas();
  const std::string url = "https://example.com/technologies/partner-sites/";  // 47 letters: wider than the text
  engine::Text* t = makeText(*canvas, "<link=\"" + url + "\">" + url + "</link>");
  EXPECT_EQ(t->layout().lines.size(), 2u);
  // Lines are 24 high, so 440 falls on the first line (426 to 450), 416 on the second (402 to 426)
  // and 380 below both. An x of 605 is within the first letter of either line.
  EXPECT_EQ(t->linkAt({605, 440}), url);
  EXPECT_EQ(t->linkAt({605, 416}), url);
  EXPECT_EQ(t->linkAt({605, 380}), "");
}

TEST_F(LinkTest, HitTestsWorkThroughTheUiCameraOfAScaledCanvas) {
  engine::Screen::setSize(1600, 1600);  // canvas scale 2
  engine::GameObject* camGo = world().createGameObject("UICamera");
  auto* cam = camGo->addComponent<engine::Camera>();
  engine::Canvas* canvas = makeCanvas("Canvas", 800);
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  step();
  engine::Text* t = makeText(*canvas, "Read <link=\"terms\">terms</link>");
  // In pixels the text spans 800 x 200 with its top-left at (400, 900);
  // "terms" is 50..100 units from the left, 500..600 pixels.
  EXPECT_EQ(t->linkAt({550, 880}, cam), "terms");
  EXPECT_EQ(t->linkAt({550, 880}, nullptr), "terms") << "without a camera, world positions are pixels: the same here";
  // 450 is over "Read ", which spans 400 to 500 pixels, and 650 is past the end of "terms" at 600
  // though still inside the text's rectangle.
  EXPECT_EQ(t->linkAt({450, 880}, cam), "");
  EXPECT_EQ(t->linkAt({650, 880}, cam), "");
}

TEST_F(LinkTest, TheLayoutFollowsTextSizeAndFontChanges) {
  engine::Canvas* canvas = makeCanvas();
  engine::Text* t = makeText(*canvas, "<link=\"a\">aaaa</link>");
  EXPECT_EQ(t->linkAt({635, 440}), "a");
  // No call asks for a new layout; the next linkAt has to notice the change itself. The link moves
  // from 600..640 to 640..680, so 635 now falls on the last "b".
  t->text = "bbbb<link=\"a\">aaaa</link>";
  EXPECT_EQ(t->linkAt({635, 440}), "");
  EXPECT_EQ(t->linkAt({675, 440}), "a");
  t->rectTransform()->setSizeDelta({70, 100});  // narrower: the link goes to line 2
  EXPECT_EQ(t->layout().lines.size(), 2u);
  // Eight letters need 80 units and only seven fit in 70, so just the last "a" of the link wraps.
  // It covers x 765 to 775 on the second line, y 402 to 426.
  EXPECT_EQ(t->linkAt({770, 410}), "a");  // the rectangle now starts at x 765
  // Wider glyphs from another font move the link along.
  engine::TextLayout::setMetrics(std::make_shared<engine::FixedAdvanceMetrics>(1.0f, 1.2f));
  t->rectTransform()->setSizeDelta({400, 100});
  EXPECT_EQ(t->linkAt({675, 440}), "");
  EXPECT_EQ(t->linkAt({700, 440}), "a");
}

TEST_F(LinkTest, ColouredRunsKeepTheTextsAlphaAndTint) {
  engine::Canvas* canvas = makeCanvas();
  engine::Text* t = makeText(*canvas, "a<color=#ff0000>b</color>");
  // Black with half alpha tells the two parts apart: a coloured run replaces the text's red, green
  // and blue, since multiplying by black would leave no red, but still takes its alpha.
  t->color = {0, 0, 0, 0.5f};
  const engine::TextLayoutResult& l = t->layout();
  ASSERT_EQ(l.spans.size(), 2u);
  EXPECT_EQ(t->spanColor(l.spans[0]), Color(0, 0, 0, 0.5f));
  EXPECT_EQ(t->spanColor(l.spans[1]), Color(1, 0, 0, 0.5f));
}

// A label with best fit shrinks until it fits its button, never below its
// smallest size, and a short one keeps its size.
TEST_F(LinkTest, BestFitShrinksALabelToItsRectangleDownToTheSmallestSize) {
  engine::Canvas* canvas = makeCanvas();
  struct Row {
    const char* text;
    float width;
    int minSize;
    float expectedSize;  // the fixed-advance font is half its size wide per letter
  };
  // A size of 17 would make "Resume" 6 x 8.5 = 51 wide, so 16, exactly 48, is the largest whole
  // size that fits. In the last row even size 10 needs 30 units where 20 are available.
  const Row rows[] = {
      {"Go", 200, 10, 20},         // fits: its own size
      {"Resume", 48, 10, 16},      // 6 letters at 20 are 60 wide: 16 fits 48
      {"Resume", 20, 10, 10},      // cannot fit: the smallest size, no smaller
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    engine::Text* t = makeText(*canvas, r.text);
    t->fontSize = 20;
    // Keeps the label from wrapping at the edge, so that its width is what forces the smaller
    // size.
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    t->bestFit = true;
    t->minFontSize = r.minSize;
    t->rectTransform()->setSizeDelta({r.width, 40});
    const engine::TextLayoutResult& l = t->layout();
    ASSERT_FALSE(l.spans.empty());
    EXPECT_FLOAT_EQ(l.spans[0].font.size, r.expectedSize);
    // Left out for the row that ends at its smallest size, because there the text may still be
    // wider than its rectangle.
    if (r.expectedSize > r.minSize) EXPECT_LE(l.preferredSize.x, r.width);
    // Best fit must leave fontSize itself untouched, or the next layout could not return to 20.
    t->bestFit = false;
    EXPECT_FLOAT_EQ(t->layout().spans[0].font.size, 20) << "turned off: its own size again";
  }
}

}  // namespace
