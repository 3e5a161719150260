/*
 * Turns styled text runs into positioned glyph boxes, spans and line rectangles, and keeps the
 * font metrics each world measures with. layoutText flattens the runs into one list of measured
 * code points, splits that list into lines, sizes them, drops those that do not fit, then places
 * the rest from the top down, with y growing upwards. Lines, glyphs and fonts refer to each other
 * by index, so the lists must keep their order. Replacing or invalidating the metrics raises a
 * generation number, which tells holders of a cached layout that it is stale.
 */
#include "engine/ui/TextLayout.hpp"

#include <algorithm>

#include "engine/core/Text.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {

// Wide characters: CJK ideographs, kana, hangul, full-width forms.
bool isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

struct Item {
  char32_t cp;
  int run;
  int font;  // index into fonts
  float advance;
};

struct Line {
  size_t begin = 0, end = 0;  // items [begin, end), end excludes a consumed '\n'
  float width = 0;            // without trailing spaces
  float height = 0;
  float ascent = 0;
};

struct State : WorldService {
  explicit State(World&) {}
  std::shared_ptr<const FontMetrics> metrics;
  unsigned generation = 1;
};
State& state() { return World::current().service<State>(); }
const FixedAdvanceMetrics& fixedMetrics() {
  static const FixedAdvanceMetrics m;
  return m;
}

}  // namespace

float FixedAdvanceMetrics::advance(char32_t codepoint, const FontKey& font) const {
  return font.size * advanceEm_ * (isWide(codepoint) ? 2.0f : 1.0f);
}

// Setting new metrics may free the object behind this reference, so fetch it afresh for each
// layout.
const FontMetrics& TextLayout::metrics() {
  const State& s = state();
  return s.metrics ? *s.metrics : static_cast<const FontMetrics&>(fixedMetrics());
}
void TextLayout::setMetrics(std::shared_ptr<const FontMetrics> metrics) {
  state().metrics = std::move(metrics);
  ++state().generation;
}
void TextLayout::invalidate() { ++state().generation; }
unsigned TextLayout::generation() { return state().generation; }

TextLayoutResult layoutText(const TextLayoutRequest& request, const FontMetrics& metrics) {
  TextLayoutResult result;
  static const std::vector<TextRun> none;
  const std::vector<TextRun>& runs = request.runs ? *request.runs : none;

  std::vector<FontKey> fonts;
  std::vector<Item> items;
  for (size_t r = 0; r < runs.size(); ++r) {
    // A run overrides the size only when its own is above 0, and can add bold or italic but not
    // take away what the request sets. One key is pushed per run, so run and font indices match.
    FontKey key = request.font;
    if (runs[r].size > 0) key.size = runs[r].size;
    key.bold = key.bold || runs[r].bold;
    key.italic = key.italic || runs[r].italic;
    fonts.push_back(key);
    for (char32_t cp : utf8Decode(runs[r].text)) {
      // Dropped so that a carriage return plus line feed counts as one line break.
      if (cp == '\r') continue;
      float adv = cp == '\n' ? 0 : metrics.advance(cp, key);
      items.push_back({cp, static_cast<int>(r), static_cast<int>(r), adv});
    }
  }
  const FontKey& baseFont = request.font;
  const bool wrap = request.horizontalOverflow == HorizontalWrapMode::Wrap && request.rect.width > 0;
  const float maxWidth = request.rect.width;

  // Greedy line breaking: break after spaces, around wide characters, and
  // inside a word only when the word alone is wider than the line.
  std::vector<Line> lines;
  float naturalWidth = 0, unwrappedLine = 0;
  size_t start = 0;
  auto finish = [&](size_t end, size_t next) {
    Line l;
    l.begin = start;
    l.end = end;
    lines.push_back(l);
    start = next;
  };
  size_t lastBreak = 0;  // items before this index can end the line
  float width = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (it.cp == '\n') {
      naturalWidth = std::max(naturalWidth, unwrappedLine);
      unwrappedLine = 0;
      finish(i, i + 1);
      width = 0;
      lastBreak = start;
      continue;
    }
    unwrappedLine += it.advance;
    // A space never triggers a wrap; it may hang past the edge. With width 30 and advances of 5,
    // "abc defg" overflows at 'f': the cut goes after the space, "de" moves down and width
    // restarts at 10. The i > start test lets a glyph wider than the rectangle stand alone;
    // without it the loop would add empty lines forever.
    while (wrap && !isSpace(it.cp) && i > start && width + it.advance > maxWidth + 1e-3f) {
      size_t cut = lastBreak > start ? lastBreak : i;
      finish(cut, cut);
      width = 0;
      for (size_t k = start; k < i; ++k) width += items[k].advance;
      lastBreak = start;
    }
    width += it.advance;
    if (isSpace(it.cp) || isWide(it.cp)) lastBreak = i + 1;
    if (i + 1 < items.size() && isWide(items[i + 1].cp)) lastBreak = i + 1;
  }
  naturalWidth = std::max(naturalWidth, unwrappedLine);
  // Runs even with no items, so an empty text, or one ending in a line break, still gets a last
  // line.
  finish(items.size(), items.size());

  for (Line& l : lines) {
    size_t e = l.end;
    while (e > l.begin && isSpace(items[e - 1].cp)) --e;
    for (size_t k = l.begin; k < e; ++k) l.width += items[k].advance;
    float lh = 0, asc = 0;
    // Trailing spaces count here though not in the width, so a larger font on them still makes the
    // line taller.
    for (size_t k = l.begin; k < l.end; ++k) {
      lh = std::max(lh, metrics.lineHeight(fonts[static_cast<size_t>(items[k].font)]));
      asc = std::max(asc, metrics.ascent(fonts[static_cast<size_t>(items[k].font)]));
    }
    // A line without glyphs takes the request's own font, so blank lines keep their height.
    if (lh <= 0) {
      lh = metrics.lineHeight(baseFont);
      asc = metrics.ascent(baseFont);
    }
    l.height = lh * request.lineSpacing;
    l.ascent = asc;
  }

  float total = 0;
  for (const Line& l : lines) total += l.height;
  // Taken before truncation: the width ignores wrapping, the height counts all wrapped lines.
  result.preferredSize = {naturalWidth, total};
  if (request.verticalOverflow == VerticalWrapMode::Truncate && request.rect.height > 0) {
    // Lines that do not fit are dropped; the first line always stays.
    float used = 0;
    size_t keep = 0;
    for (; keep < lines.size(); ++keep) {
      if (keep > 0 && used + lines[keep].height > request.rect.height + 1e-3f) break;
      used += lines[keep].height;
    }
    if (keep < lines.size()) {
      lines.resize(keep);
      result.truncated = true;
      // Alignment must use the kept height: with height 30 and three lines of 12, two stay and
      // total becomes 24.
      total = used;
    }
  }

  const Rect& r = request.rect;
  int a = static_cast<int>(request.alignment);
  // Relies on the order of the enum: MiddleRight is 5, giving column 2 and row 1.
  int column = a % 3, row = a / 3;  // 0 upper/left, 1 middle/center, 2 lower/right
  float top = row == 0 ? r.yMax() : (row == 1 ? r.center().y + total * 0.5f : r.yMin() + total);
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    float x = column == 0 ? r.xMin() : (column == 1 ? r.center().x - l.width * 0.5f : r.xMax() - l.width);
    float bottom = top - l.height;
    result.lines.push_back({x, bottom, l.width, l.height});
    float baseline = top - l.ascent;
    for (size_t k = l.begin; k < l.end; ++k) {
      const Item& it = items[k];
      GlyphBox g{{x, bottom, it.advance, l.height}, it.run, static_cast<int>(li), it.cp};
      result.glyphs.push_back(g);
      if (!result.spans.empty() && result.spans.back().run == it.run && result.spans.back().line == static_cast<int>(li)) {
        TextSpan& s = result.spans.back();
        s.text += utf8Encode(std::u32string(1, it.cp));
        s.box.width = x + it.advance - s.box.x;
      } else {
        TextSpan s;
        s.run = it.run;
        s.line = static_cast<int>(li);
        s.text = utf8Encode(std::u32string(1, it.cp));
        s.box = g.box;
        s.baseline = baseline;
        s.font = fonts[static_cast<size_t>(it.font)];
        result.spans.push_back(std::move(s));
      }
      x += it.advance;
    }
    top = bottom;
  }
  return result;
}

}  // namespace engine
