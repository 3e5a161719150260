// Fonts found through fontconfig by language, checked for the glyphs they
// must draw. Fontconfig always answers with some font, even one without a
// single glyph of the text (the CJK fallback font without Latin letters, for
// one), so every answer is checked against the text's code points and
// refused when it lacks any.
//
// The default font of a locale must cover printable ASCII and every text of
// that locale's string tables. A glyph the chosen font still lacks (a rare
// character in content) is drawn from the first font that has it. A font
// file given by setting (setOverrideFile, GRENDIVAR_FONT) replaces the
// default font of every locale. A browser build has no fontconfig and looks
// in the fonts it ships instead (findBundled).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

// One face of a font file (collections such as .ttc hold several).
struct FontFace {
  std::string file;
  int index = 0;
  bool empty() const { return file.empty(); }
  bool operator<(const FontFace& o) const { return std::tie(file, index) < std::tie(o.file, o.index); }
  bool operator==(const FontFace& o) const { return file == o.file && index == o.index; }
};

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // "en" -> "en", "zh-Hans" -> "zh-cn", "zh-Hant" -> "zh-tw".
  static std::string fontconfigLanguage(const std::string& localeCode);
  // The best face for `pattern` (a fontconfig pattern such as
  // "sans-serif:lang=zh-cn") that has a glyph for every code point of
  // `mustCover` (spaces and control characters aside); empty when none has.
  // In a browser there is no fontconfig and the pattern is not read: the
  // answer is findBundled's.
  static FontFace find(const std::string& pattern, std::u32string_view mustCover);
  // The first font file (by file name) in a "fonts" folder of the content
  // roots that covers `mustCover`; empty when none does. The Web build ships
  // its fonts that way.
  static FontFace findBundled(std::u32string_view mustCover);
  // Code points `face` lacks, from `text` (at most `limit` of them).
  static std::u32string missingGlyphs(const FontFace& face, std::u32string_view text, size_t limit = 16);
  // The characters of every string table of a locale in the content
  // (strings/*.json below each content root), plus printable ASCII.
  static std::u32string localeCharacters(const std::string& localeCode);

  // The current world's setting: "" goes back to fontconfig.
  static void setOverrideFile(std::string file);
  static std::string overrideFile();  // the setting, else GRENDIVAR_FONT

  // The default face of a locale (logged once per locale).
  const FontFace& defaultFace(const std::string& localeCode);
  // The face a text asks for by name in a locale: "" is the default face, a
  // path is that file, anything else a fontconfig family.
  const FontFace& faceFor(const std::string& fontName, const std::string& localeCode);
  // The face that draws `cp` when `preferred` lacks it.
  const FontFace& faceForGlyph(const FontFace& preferred, char32_t cp, const std::string& localeCode);

  // An open font, cached; null when the file cannot be opened (logged once).
  TTF_Font* open(const FontFace& face, int pixelSize, bool bold, bool italic);
  bool hasGlyph(const FontFace& face, char32_t cp);

 private:
  std::map<std::string, FontFace> defaults_;        // locale -> face
  std::map<std::string, FontFace> named_;           // "<font>|<locale>" -> face
  std::map<std::pair<FontFace, char32_t>, FontFace> glyphFallback_;
  std::map<std::tuple<FontFace, int, int>, TTF_Font*> open_;
  std::map<std::pair<FontFace, char32_t>, bool> provided_;
  std::vector<std::string> failed_;
  bool ttfStarted_ = false;
};

}  // namespace engine::sdl
