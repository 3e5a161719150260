/*
 * Chooses font files for the game's texts and opens them through SDL_ttf. defaultFace() tries the
 * override file, then a font covering all characters of a language's string tables, then less
 * demanding searches; faceFor() resolves a named font and falls back on that default, and
 * faceForGlyph() finds a substitute for a single character. Their searches go through find(),
 * which asks fontconfig, or looks through the shipped fonts in a browser build. Answers are
 * cached, failures included, and the cache is consulted before the override, so a changed override
 * does not affect a language already resolved. Fonts from open() belong to the library, which
 * closes them in its destructor.
 */
#include "engine/sdl/FontLibrary.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#if !defined(__EMSCRIPTEN__)
#include <fontconfig/fontconfig.h>
#endif
#include <nlohmann/json.hpp>
#include <SDL_ttf.h>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Text.hpp"
#include "engine/core/World.hpp"

namespace engine::sdl {

namespace {
// The override path lives with the world rather than in FontLibrary, so it follows
// World::current().
struct FontSetting : WorldService {
  explicit FontSetting(World&) {}
  std::string file;
};
std::string& overrideSetting() { return World::current().service<FontSetting>().file; }

// Characters no font needs to draw: they take no ink.
bool needsGlyph(char32_t c) {
  // The first range takes in the space as well as control characters, so blanks never rule a font
  // out or start a fallback search.
  if (c < 0x21 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;
  if (c == 0xA0 || c == 0x3000 || c == 0xFEFF) return false;
  if (c >= 0x2000 && c <= 0x200F) return false;  // spaces and zero-width marks
  if (c >= 0xFE00 && c <= 0xFE0F) return false;  // variation selectors
  return true;
}

std::u32string asciiPrintable() {
  std::u32string s;
  for (char32_t c = 0x21; c < 0x7F; ++c) s += c;
  return s;
}

std::string describe(const std::u32string& cps) {
  std::string out;
  for (char32_t c : cps) {
    if (!out.empty()) out += ' ';
    char buf[16];
    // Pads to at least four hex digits, so é followed by 中 reads "U+00E9 U+4E2D".
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    out += buf;
  }
  return out;
}
}  // namespace

FontLibrary::FontLibrary() {
  if (TTF_WasInit() || TTF_Init() == 0) {
    ttfStarted_ = true;
  } else {
    Log::error(std::string("Fonts: SDL_ttf cannot start: ") + TTF_GetError());
  }
}

FontLibrary::~FontLibrary() {
  // Failed opens are stored as null, hence the check. The fonts must be closed before TTF_Quit().
  for (auto& [key, font] : open_)
    if (font) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

// Chinese keeps its region because fontconfig tells the scripts apart by it. Other codes are cut
// to the lower-case language: "pt-BR" gives "pt", and an empty code gives "en".
std::string FontLibrary::fontconfigLanguage(const std::string& code) {
  if (code == "zh-Hans" || code == "zh-CN" || code == "zh-SG") return "zh-cn";
  if (code == "zh-Hant" || code == "zh-TW") return "zh-tw";
  if (code == "zh-HK") return "zh-hk";
  std::string out;
  for (char c : code) {
    if (c == '-' || c == '_') break;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out.empty() ? "en" : out;
}

FontFace FontLibrary::findBundled(std::u32string_view mustCover) {
  std::vector<std::string> files;
  for (const std::string& root : Resources::roots()) {
    std::error_code ec;
    // A root without a fonts folder sets `ec` instead of throwing, and the loop is skipped.
    std::filesystem::directory_iterator it(root + "/fonts", ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      std::string ext = it->path().extension().string();
      for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") files.push_back(it->path().string());
    }
  }
  // Directory order is the file system's; the names decide instead.
  std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    return std::filesystem::path(a).filename() < std::filesystem::path(b).filename();
  });
  for (const std::string& file : files) {
    FontFace face{file, 0};
    // One missing character settles the question, so the limit of 1 stops the check early.
    if (missingGlyphs(face, mustCover, 1).empty()) return face;
  }
  return {};
}

FontFace FontLibrary::find(const std::string& pattern, std::u32string_view mustCover) {
#if defined(__EMSCRIPTEN__)
  // A browser has no fontconfig: the fonts are the ones the page ships.
  (void)pattern;
  return findBundled(mustCover);
#else
  // Fontconfig keeps its configuration for the whole process; hand it back
  // at exit so leak checkers see a clean end.
  static const bool releasedAtExit = [] { return std::atexit([] { FcFini(); }) == 0; }();
  (void)releasedAtExit;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!pat) return {};
  // Both substitutions have to come before the sort: they apply the configuration's aliases, such
  // as sans-serif, and fill in the defaults.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  // The list comes best match first and is left untrimmed. Trimming drops fonts whose characters
  // earlier ones already cover between them, and one of those may be the only single font with
  // everything in `mustCover`.
  FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
  FcPatternDestroy(pat);
  if (!set) return {};
  FontFace found;
  for (int i = 0; i < set->nfont && found.empty(); ++i) {
    FcPattern* font = set->fonts[i];
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    int index = 0;
    // `file` and `charset` point into the font set and are not freed separately.
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || !charset) continue;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    // SDL_ttf reads TrueType and OpenType; bitmap and Type 1 fonts draw badly or not at all.
    FcChar8* format = nullptr;
    // A font that doesn't state its format is let through. CFF is the outline format of many
    // OpenType fonts.
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch && format) {
      std::string f = reinterpret_cast<const char*>(format);
      if (f != "TrueType" && f != "CFF") continue;
    }
    // With nothing to cover, the first font that passes the checks above is taken.
    bool covers = true;
    for (char32_t c : mustCover)
      if (needsGlyph(c) && !FcCharSetHasChar(charset, static_cast<FcChar32>(c))) {
        covers = false;
        break;
      }
    if (covers) found = {reinterpret_cast<const char*>(file), index};
  }
  FcFontSetDestroy(set);
  return found;
#endif
}

// Gives each missing character once, in text order, stopping at `limit`. The size of 16 is only
// needed to open the file; coverage does not depend on it.
std::u32string FontLibrary::missingGlyphs(const FontFace& face, std::u32string_view text, size_t limit) {
  std::u32string missing;
  if (!TTF_WasInit() && TTF_Init() != 0) return std::u32string(text);
  TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), 16, face.index);
  // A file that does not open counts as having no characters, so the text itself is returned, cut
  // to the limit.
  if (!f) return std::u32string(text.substr(0, limit));
  std::set<char32_t> seen;
  for (char32_t c : text) {
    if (!needsGlyph(c) || !seen.insert(c).second) continue;
    if (!TTF_GlyphIsProvided32(f, c)) {
      missing += c;
      if (missing.size() >= limit) break;
    }
  }
  TTF_CloseFont(f);
  return missing;
}

std::u32string FontLibrary::localeCharacters(const std::string& code) {
  std::set<char32_t> chars;
  for (char32_t c : asciiPrintable()) chars.insert(c);
  std::set<std::string> tablesSeen;  // the first root that has a table wins, as for every resource
  for (const std::string& root : Resources::roots()) {
    std::error_code ec;
    std::filesystem::directory_iterator it(root + "/strings", ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      const auto& p = it->path();
      if (p.extension() != ".json" || p.stem() == "locales") continue;
      if (!tablesSeen.insert(p.stem().string()).second) continue;
      std::string text;
      if (!Resources::readFile(p.string(), text)) continue;
      // Exceptions are off: broken JSON yields a value that is not an object, and the table is
      // skipped.
      auto j = nlohmann::json::parse(text, nullptr, false);
      if (!j.is_object() || !j.contains(code) || !j[code].is_object()) continue;
      for (const auto& [key, value] : j[code].items())
        if (value.is_string())
          for (char32_t c : utf8Decode(value.get<std::string>())) chars.insert(c);
    }
  }
  return std::u32string(chars.begin(), chars.end());
}

void FontLibrary::setOverrideFile(std::string file) { overrideSetting() = std::move(file); }

std::string FontLibrary::overrideFile() {
  // The world's setting wins over the environment variable.
  if (!overrideSetting().empty()) return overrideSetting();
  const char* env = std::getenv("GRENDIVAR_FONT");
  return env ? std::string(env) : std::string();
}

const FontFace& FontLibrary::defaultFace(const std::string& code) {
  auto it = defaults_.find(code);
  if (it != defaults_.end()) return it->second;
  FontFace face;
  std::string lang = fontconfigLanguage(code);
  std::string forced = overrideFile();
  if (!forced.empty()) {
    if (std::filesystem::is_regular_file(forced)) {
      // The forced font is kept even when it lacks characters; the check only feeds the warning.
      face = {forced, 0};
      std::u32string missing = missingGlyphs(face, localeCharacters(code));
      if (!missing.empty())
        Log::warning("Fonts: the font " + forced + " lacks " + describe(missing) + " of the " + code +
                     " texts; those come from other fonts");
    } else {
      // `face` stays empty here, which sends the code on to the search below.
      Log::error("Fonts: the font file '" + forced + "' does not exist; finding one through fontconfig");
    }
  }
  if (face.empty()) {
    std::u32string needed = localeCharacters(code);
    face = find("sans-serif:lang=" + lang, needed);
    if (face.empty()) {
      // No single font has everything: take one with the Latin letters and
      // let the missing glyphs come from other fonts.
      face = find("sans-serif:lang=" + lang, asciiPrintable());
      Log::warning("Fonts: no installed font has every character of the " + code +
                   " texts (fonts-wqy-microhei has them)");
    }
    if (face.empty()) face = find("sans-serif", U"");
  }
  if (face.empty())
    Log::error("Fonts: no usable font at all; texts will not show");
  else
    Log::info("Fonts: " + code + " texts use " + face.file);
  // An empty face is stored too, so a failed search is neither repeated nor logged again for this
  // language.
  return defaults_[code] = face;
}

const FontFace& FontLibrary::faceFor(const std::string& name, const std::string& code) {
  if (name.empty()) return defaultFace(code);
  std::string id = name + "|" + code;
  auto it = named_.find(id);
  if (it != named_.end()) return it->second;
  FontFace face;
  // A slash marks the name as a file path; without one it is a font family to search for.
  if (name.find('/') != std::string::npos) {
    if (std::filesystem::is_regular_file(name)) face = {name, 0};
  } else {
    // Only ASCII is demanded, so a named font is not turned down for lacking some of the
    // language's characters; faceForGlyph() can supply those.
    face = find(name + ":lang=" + fontconfigLanguage(code), asciiPrintable());
  }
  if (face.empty()) {
    Log::warning("Fonts: no font '" + name + "'; using the default font");
    face = defaultFace(code);
  }
  // The default is cached under the missing name as well, so the warning comes once per name and
  // language.
  return named_[id] = face;
}

const FontFace& FontLibrary::faceForGlyph(const FontFace& preferred, char32_t cp, const std::string& code) {
  if (!needsGlyph(cp) || hasGlyph(preferred, cp)) return preferred;
  // The preferred face is part of the key because it is itself the answer when no font has the
  // character.
  auto key = std::make_pair(preferred, cp);
  auto it = glyphFallback_.find(key);
  if (it != glyphFallback_.end()) return it->second;
  std::u32string one(1, cp);
  FontFace face = find("sans-serif:lang=" + fontconfigLanguage(code), one);
  if (face.empty()) face = preferred;  // no font has it: the preferred font's empty box
  return glyphFallback_[key] = face;
}

TTF_Font* FontLibrary::open(const FontFace& face, int pixelSize, bool bold, bool italic) {
  if (face.empty() || !ttfStarted_) return nullptr;
  // Clamping before the key is built lets 600 and 512 share one open font.
  pixelSize = std::clamp(pixelSize, 1, 512);
  int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
  // The style is part of the key because TTF_SetFontStyle changes the font object itself; a shared
  // one would alter text of another style.
  auto key = std::make_tuple(face, pixelSize, style);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
  if (!f) {
    // Each size and style is tried separately, but a bad file is reported once.
    if (std::find(failed_.begin(), failed_.end(), face.file) == failed_.end()) {
      failed_.push_back(face.file);
      Log::error("Fonts: cannot open " + face.file + ": " + TTF_GetError());
    }
  } else {
    TTF_SetFontStyle(f, style);
  }
  return open_[key] = f;
}

bool FontLibrary::hasGlyph(const FontFace& face, char32_t cp) {
  auto key = std::make_pair(face, cp);
  auto it = provided_.find(key);
  if (it != provided_.end()) return it->second;
  // The size is arbitrary for coverage; keeping it fixed means one open font per face serves all
  // these checks.
  TTF_Font* f = open(face, 32, false, false);
  bool has = f && TTF_GlyphIsProvided32(f, cp);
  // A font that cannot be opened is remembered as lacking the character.
  return provided_[key] = has;
}

}  // namespace engine::sdl
