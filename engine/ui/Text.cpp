/*
 * Keeps a parsed document and a glyph layout for a text component and rebuilds them on demand.
 * There is no setter to mark them stale: document() compares the text with the one it parsed, and
 * layout() compares the whole request with the last one. Measuring and link lookup go through
 * layout(), so they see current fields. Since const methods fill these caches, even a read can do
 * the full work.
 */
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(Text, Graphic)

void Text::declare(TypeBuilder<Text>& t) {
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("fontStyle", &Text::fontStyle)
      .field("font", &Text::font)
      .field("alignment", &Text::alignment)
      .field("richText", &Text::richText)
      .field("lineSpacing", &Text::lineSpacing)
      .field("horizontalOverflow", &Text::horizontalOverflow)
      .field("verticalOverflow", &Text::verticalOverflow)
      .field("bestFit", &Text::bestFit)
      .field("minFontSize", &Text::minFontSize);
}

Text::Text() { color = Color::black(); }

const RichTextDocument& Text::document() const {
  if (!parsed_ || parsedText_ != text || parsedRich_ != richText) {
    doc_ = parseRichText(text, richText);
    parsedText_ = text;
    parsedRich_ = richText;
    parsed_ = true;
    // The layout key does not compare runs, so a new parse has to invalidate the layout here.
    laidOut_ = false;
  }
  return doc_;
}

namespace {
bool sameFont(const FontKey& a, const FontKey& b) {
  return a.font == b.font && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
}
}  // namespace

const TextLayoutResult& Text::layout() const {
  // Must run before laidOut_ is tested below, because parsing may clear it.
  const RichTextDocument& doc = document();
  TextLayoutRequest req;
  req.runs = &doc.runs;
  if (RectTransform* rt = rectTransform()) req.rect = rt->rect();
  req.font.font = font;
  req.font.size = static_cast<float>(fontSize > 0 ? fontSize : 1);
  req.font.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  req.font.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  req.alignment = alignment;
  req.lineSpacing = lineSpacing;
  req.horizontalOverflow = horizontalOverflow;
  req.verticalOverflow = verticalOverflow;
  // A changed TextLayout::generation() forces a new layout even when the component's own fields
  // are the same.
  bool same = laidOut_ && layoutGeneration_ == TextLayout::generation() && layoutKey_.rect == req.rect &&
              sameFont(layoutKey_.font, req.font) && layoutKey_.alignment == req.alignment &&
              layoutKey_.lineSpacing == req.lineSpacing && layoutKey_.horizontalOverflow == req.horizontalOverflow &&
              layoutKey_.verticalOverflow == req.verticalOverflow && layoutBestFit_ == bestFit &&
              layoutMinFont_ == minFontSize;
  if (!same) {
    layout_ = layoutText(req, TextLayout::metrics());
    if (bestFit && req.rect.width > 0 && req.rect.height > 0) {
      // The text's own size scales with the font: one step of measure, then
      // a last check that the rounding did not leave it a hair too wide.
      const float full = req.font.size;
      // The minimum is capped at fontSize, so best fit can only shrink the text, and it never goes
      // below 1.
      const float floor = static_cast<float>(std::max(1, std::min(minFontSize, fontSize)));
      for (int i = 0; i < 4; ++i) {
        const Vector2 need = layout_.preferredSize;
        // The tighter of the two directions decides. Text 250 wide at size 24 in a width of 200
        // gives k = 0.8, and 19.2 is rounded down to 19.
        const float k = std::min(need.x > req.rect.width ? req.rect.width / need.x : 1.0f,
                                 need.y > req.rect.height ? req.rect.height / need.y : 1.0f);
        // Stops once the text fits or the smallest size is reached; at that size it may still be
        // too large.
        if (k >= 1 || req.font.size <= floor) break;
        req.font.size = std::max(floor, std::floor(req.font.size * k));
        layout_ = layoutText(req, TextLayout::metrics());
      }
      // Were the shrunken size kept in the key, the next call would not match it and would lay the
      // text out again.
      req.font.size = full;  // the key keeps the asked-for size
    }
    layoutBestFit_ = bestFit;
    layoutMinFont_ = minFontSize;
    layoutKey_ = req;
    // The pointer is not part of the comparison, so the stored key does not hold on to it.
    layoutKey_.runs = nullptr;
    layoutGeneration_ = TextLayout::generation();
    laidOut_ = true;
  }
  return layout_;
}

Color Text::spanColor(const TextSpan& span) const {
  Color base = drawColor();
  const std::vector<TextRun>& rs = runs();
  if (span.run < 0 || static_cast<size_t>(span.run) >= rs.size() || !rs[static_cast<size_t>(span.run)].hasColor) return base;
  Color c = rs[static_cast<size_t>(span.run)].color;
  Color t = tint();
  // A coloured run replaces the base colour but still takes the tint, and its alpha is scaled by
  // the base alpha: 0.5 in the markup at a base of 0.5 draws at 0.25, so the run fades with the
  // rest.
  return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * base.a};
}

float Text::preferredWidth() const { return layout().preferredSize.x; }
float Text::preferredHeight() const { return layout().preferredSize.y; }

int Text::linkIndexAt(Vector2 screenPoint, const Camera* camera) const {
  if (links().empty()) return -1;
  Vector2 local;
  if (!screenToLocal(screenPoint, camera, local)) return -1;
  // Fetched before the runs, because layout() brings the document up to date and the glyphs' run
  // indices refer to it.
  const TextLayoutResult& l = layout();
  const std::vector<TextRun>& rs = runs();
  for (const GlyphBox& g : l.glyphs) {
    int link = rs[static_cast<size_t>(g.run)].link;
    if (link < 0) continue;
    const Rect& b = g.box;
    // Hits are tested glyph by glyph, so a link broken over several lines does not claim the empty
    // space around them.
    if (local.x >= b.xMin() && local.x <= b.xMax() && local.y >= b.yMin() && local.y <= b.yMax()) return link;
  }
  return -1;
}

std::string Text::linkAt(Vector2 screenPoint, const Camera* camera) const {
  int i = linkIndexAt(screenPoint, camera);
  // A link with an empty id looks the same as no hit here; linkIndexAt() tells them apart.
  return i < 0 ? std::string() : links()[static_cast<size_t>(i)].id;
}

// Adds no geometry to the mesh; glyph boxes come from layout() and their colours from spanColor().
void Text::populateMesh(UIMeshData&) const {}

}  // namespace engine
