// A text on the canvas, with the game's markup (RichText.hpp) when richText
// is on. The parsed runs and the layout are kept until the text, its
// settings, its rectangle or the font metrics change.
//
// For the renderer: draw layout().spans; each span's colour is
// spanColor(span) and its font is span.font (canvas units; multiply by the
// canvas scale for pixels). The colour effect and masks apply as for every
// graphic (Graphic.hpp).
#pragma once

#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/TextLayout.hpp"

namespace engine {

class Text : public Graphic {
  GRENDIVAR_COMPONENT(Text)

 public:
  std::string text;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  std::string font;  // "" = the default font for the current language
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  // Shrinks the font, down to minFontSize, until the text fits its
  // rectangle's width and height (a label that is longer in one language
  // than in another). Off: fontSize always.
  bool bestFit = false;
  int minFontSize = 10;

  Text();
  void setText(std::string value) { text = std::move(value); }

  const RichTextDocument& document() const;
  const std::vector<TextRun>& runs() const { return document().runs; }
  const std::vector<TextLink>& links() const { return document().links; }
  const TextLayoutResult& layout() const;
  Color spanColor(const TextSpan& span) const;
  float preferredWidth() const;
  float preferredHeight() const;

  // The link under a screen point: its index in links(), or -1. The camera
  // is the canvas's UI camera, or null when world positions are screen pixels.
  int linkIndexAt(Vector2 screenPoint, const Camera* camera = nullptr) const;
  // The id of that link, or "" when there is none.
  std::string linkAt(Vector2 screenPoint, const Camera* camera = nullptr) const;

  void populateMesh(UIMeshData& out) const override;  // nothing: text is drawn from layout()
  static void declare(TypeBuilder<Text>& t);

 private:
  mutable RichTextDocument doc_;
  mutable std::string parsedText_;
  mutable bool parsedRich_ = true;
  mutable bool parsed_ = false;
  mutable TextLayoutResult layout_;
  mutable bool laidOut_ = false;
  mutable unsigned layoutGeneration_ = 0;
  mutable TextLayoutRequest layoutKey_;
  mutable std::string layoutText_;
  mutable bool layoutBestFit_ = false;
  mutable int layoutMinFont_ = 0;
};

}  // namespace engine
