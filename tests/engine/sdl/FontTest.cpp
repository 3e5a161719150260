#include <filesystem>
#include <fstream>

#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include "engine/core/Text.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/sdl/FontLibrary.hpp"
#include "tests/engine/sdl/RenderTest.hpp"

namespace {

using engine::sdl::FontFace;
using engine::sdl::FontLibrary;

class FontTest : public testing_support::RenderTest {};

// The droid fallback font has CJK but no Latin letters; no locale may get it.
bool isLatinLessFallback(const FontFace& face) { return face.file.find("DroidSansFallback") != std::string::npos; }

// Every character of every table of the game's content, per locale, read
// straight from content/strings/*.json.
std::map<std::string, std::u32string> contentTexts() {
  std::map<std::string, std::u32string> out;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(GRENDIVAR_CONTENT_DIR) + "/strings")) {
    if (entry.path().extension() != ".json" || entry.path().stem() == "locales") continue;
    std::string text;
    EXPECT_TRUE(engine::Resources::readFile(entry.path().string(), text));
    auto j = nlohmann::json::parse(text, nullptr, false);
    EXPECT_TRUE(j.is_object()) << entry.path();
    if (!j.is_object()) continue;
    for (const auto& [locale, entries] : j.items())
      for (const auto& [key, value] : entries.items())
        if (value.is_string()) out[locale] += engine::utf8Decode(value.get<std::string>());
  }
  return out;
}

TEST_F(FontTest, EachLocaleGetsAFontThatHasEveryCharacterOfItsTables) {
  FontLibrary fonts;
  std::map<std::string, std::u32string> texts = contentTexts();
  const auto& locales = engine::Localization::availableLocales();
  ASSERT_EQ(locales.size(), 3u);
  for (const auto& locale : locales) {
    ASSERT_TRUE(texts.count(locale.code)) << locale.code << " has no texts";
    std::u32string needed = texts[locale.code] + U"ABCxyz0123456789";
    const FontFace& face = fonts.defaultFace(locale.code);
    ASSERT_FALSE(face.empty()) << locale.code;
    EXPECT_FALSE(isLatinLessFallback(face)) << locale.code << ": " << face.file;
    EXPECT_EQ(engine::utf8Encode(FontLibrary::missingGlyphs(face, needed)), "")
        << locale.code << " drawn with " << face.file << " lacks these";
    // And the glyph check agrees with SDL_ttf, one character at a time.
    TTF_Font* f = fonts.open(face, 24, false, false);
    ASSERT_NE(f, nullptr);
    for (char32_t c : needed) {
      if (c <= 0x20 || c == 0x3000) continue;
      EXPECT_TRUE(TTF_GlyphIsProvided32(f, c)) << locale.code << " U+" << std::hex << static_cast<unsigned>(c);
    }
  }
}

TEST_F(FontTest, LookupRefusesFontsWithoutTheGlyphs) {
  // Fontconfig's first answer for English has no Chinese; the lookup must go on.
  FontFace latin = FontLibrary::find("sans-serif:lang=en", U"Level");
  ASSERT_FALSE(latin.empty());
  FontFace both = FontLibrary::find("sans-serif:lang=en", U"Level 关卡 關卡");
  ASSERT_FALSE(both.empty());
  EXPECT_EQ(engine::utf8Encode(FontLibrary::missingGlyphs(both, U"Level 关卡 關卡")), "");
  EXPECT_FALSE(isLatinLessFallback(both));
  // A character no font has: no answer rather than a wrong one.
  EXPECT_TRUE(FontLibrary::find("sans-serif", U"\U0010FFFD").empty());
}

TEST_F(FontTest, AGlyphTheFontLacksComesFromAnotherFont) {
  FontLibrary fonts;
  FontFace latinOnly = FontLibrary::find("DejaVu Sans", U"A");
  ASSERT_FALSE(latinOnly.empty());
  ASSERT_FALSE(fonts.hasGlyph(latinOnly, U'关')) << "this test needs a font without CJK";
  const FontFace& other = fonts.faceForGlyph(latinOnly, U'关', "en");
  EXPECT_FALSE(other == latinOnly);
  EXPECT_TRUE(fonts.hasGlyph(other, U'关'));
  EXPECT_TRUE(fonts.faceForGlyph(latinOnly, U'A', "en") == latinOnly);
}

TEST_F(FontTest, TheFontSettingOverridesTheLookup) {
  FontFace dejavu = FontLibrary::find("DejaVu Sans", U"A");
  ASSERT_FALSE(dejavu.empty());
  {
    FontLibrary::setOverrideFile(dejavu.file);
    FontLibrary fonts;
    EXPECT_EQ(fonts.defaultFace("zh-Hans").file, dejavu.file);
    EXPECT_TRUE(log().contains("lacks")) << "a font without the locale's characters is reported";
    EXPECT_TRUE(fonts.hasGlyph(fonts.faceForGlyph(fonts.defaultFace("zh-Hans"), U'关', "zh-Hans"), U'关'));
  }
  {
    FontLibrary::setOverrideFile(temp() + "/no-such-font.ttf");
    FontLibrary fonts;
    EXPECT_FALSE(fonts.defaultFace("en").empty());
    EXPECT_TRUE(log().contains("does not exist"));
  }
  FontLibrary::setOverrideFile("");
}

// The browser build has no fontconfig and draws with the fonts it ships in
// a "fonts" folder of the content: the first file by name that has every
// character wins; a file that is no font is passed over.
TEST_F(FontTest, ShippedFontsAreTakenInNameOrderByTheCharactersTheyHave) {
  const std::string latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const std::string cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  if (!std::filesystem::exists(latin) || !std::filesystem::exists(cjk))
    GTEST_SKIP() << "needs fonts-dejavu-core and fonts-wqy-microhei";
  // Only this test's content: the browser build's own content ships fonts.
  engine::Resources::setRoots({temp() + "/content"});
  const std::string folder = temp() + "/content/fonts";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(FontLibrary::findBundled(U"A").empty()) << "no fonts shipped yet";
  std::filesystem::copy_file(cjk, folder + "/20-cjk.ttc");
  std::filesystem::copy_file(latin, folder + "/10-latin.TTF");
  { std::ofstream(folder + "/05-broken.ttf") << "not a font"; }
  { std::ofstream(folder + "/00-readme.txt") << "licences"; }
  struct Case {
    std::u32string text;
    const char* file;  // "" for none
  };
  const Case cases[] = {
      {U"Level", "10-latin.TTF"},
      {U"关卡", "20-cjk.ttc"},
      {U"Level 关卡", "20-cjk.ttc"},  // the Latin font lacks half of it
      {U"\U0010FFFD", ""},
  };
  for (const Case& c : cases) {
    FontFace face = FontLibrary::findBundled(c.text);
    EXPECT_EQ(std::filesystem::path(face.file).filename().string(), c.file) << engine::utf8Encode(c.text);
  }
}

}  // namespace
