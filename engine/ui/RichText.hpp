// The markup of the game's texts:
//   <link="id">text</link>  (also <link=id>)   a clickable run with an id
//   <color=#rrggbb> or <color=#rrggbbaa> ... </color>
//   <b> ... </b>, <i> ... </i>
//   <size=N> ... </size>   N in canvas units (a font size)
// Tags nest; a closing tag ends the innermost open tag of its kind; tags
// still open at the end run to the end. Anything that is not one of these
// tags (an unknown name, a bad value, a "<" with no ">") is kept as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

// A stretch of text with one style. Runs never span a tag.
struct TextRun {
  std::string text;  // UTF-8, tags removed
  bool hasColor = false;
  Color color = Color::white();  // only when hasColor; else the text's own colour
  bool bold = false;
  bool italic = false;
  float size = 0;  // 0 = the text's font size
  int link = -1;   // index into RichTextDocument::links, or -1
};

struct TextLink {
  std::string id;
  std::string text;  // the visible text of the link
};

struct RichTextDocument {
  std::vector<TextRun> runs;
  std::vector<TextLink> links;
  std::string plainText() const;
};

// Parses markup; with `rich` false the whole text is one plain run.
RichTextDocument parseRichText(std::string_view markup, bool rich = true);

}  // namespace engine
