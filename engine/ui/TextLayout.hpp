// Text layout: where each glyph of a text goes inside its rectangle. The
// line breaking and alignment live here, so that what is drawn and what the
// link hit test sees agree; fonts only answer measurement questions through
// FontMetrics. The window installs metrics backed by the real fonts; without
// that (headless runs and tests) a fixed-advance font is used.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/RichText.hpp"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
GRENDIVAR_ENUM_NAMES(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                     "LowerLeft", "LowerCenter", "LowerRight")

enum class HorizontalWrapMode { Wrap, Overflow };
GRENDIVAR_ENUM_NAMES(HorizontalWrapMode, "Wrap", "Overflow")

enum class VerticalWrapMode { Truncate, Overflow };
GRENDIVAR_ENUM_NAMES(VerticalWrapMode, "Truncate", "Overflow")

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
GRENDIVAR_ENUM_NAMES(FontStyle, "Normal", "Bold", "Italic", "BoldAndItalic")

// A font at one size and style, as a layout asks for it.
struct FontKey {
  std::string font;  // "" = the default font for the current language
  float size = 14;   // canvas units
  bool bold = false;
  bool italic = false;
};

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Horizontal advance of one code point, in canvas units.
  virtual float advance(char32_t codepoint, const FontKey& font) const = 0;
  // Distance between baselines at line spacing 1.
  virtual float lineHeight(const FontKey& font) const = 0;
  // Height of the tallest glyph above the baseline.
  virtual float ascent(const FontKey& font) const = 0;
};

// Every glyph is `advanceEm` x size wide (twice that for CJK and other wide
// characters), lines are `lineEm` x size apart, ascent 0.8 x size.
class FixedAdvanceMetrics : public FontMetrics {
 public:
  explicit FixedAdvanceMetrics(float advanceEm = 0.5f, float lineEm = 1.2f) : advanceEm_(advanceEm), lineEm_(lineEm) {}
  float advance(char32_t codepoint, const FontKey& font) const override;
  float lineHeight(const FontKey& font) const override { return font.size * lineEm_; }
  float ascent(const FontKey& font) const override { return font.size * 0.8f; }

 private:
  float advanceEm_;
  float lineEm_;
};

struct TextLayoutRequest {
  const std::vector<TextRun>* runs = nullptr;
  Rect rect;  // in the text's local space
  FontKey font;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
};

// One glyph's box: its advance wide and its line tall, so that boxes of one
// line touch each other and a point between two letters still hits one.
struct GlyphBox {
  Rect box;
  int run = 0;
  int line = 0;
  char32_t codepoint = 0;
};

// Consecutive glyphs of one run on one line: what the renderer draws at once.
struct TextSpan {
  int run = 0;
  int line = 0;
  std::string text;  // UTF-8
  Rect box;          // the glyph boxes joined
  float baseline = 0;  // y of the baseline, local space
  FontKey font;
};

struct TextLayoutResult {
  std::vector<GlyphBox> glyphs;  // spaces included, line breaks not
  std::vector<TextSpan> spans;
  std::vector<Rect> lines;
  Vector2 preferredSize;  // the size the text needs without wrapping limits on height
  bool truncated = false;  // lines dropped by VerticalWrapMode::Truncate
};

TextLayoutResult layoutText(const TextLayoutRequest& request, const FontMetrics& metrics);

// The metrics the current world's texts are laid out with (each world starts
// with the fixed advance).
class TextLayout {
 public:
  static const FontMetrics& metrics();
  // The window installs font-backed metrics; null restores the fixed advance.
  static void setMetrics(std::shared_ptr<const FontMetrics> metrics);
  // Fonts changed under the same metrics (another language): lay out again.
  static void invalidate();
  // Changes whenever the metrics change, so texts know to lay out again.
  static unsigned generation();
};

}  // namespace engine
