// Text layout with the real fonts: advances, line heights and ascents come
// from the font each character is drawn with (the locale's default font, or
// the font that has a glyph the default one lacks), measured at a reference
// size and scaled, so layout, drawing and the link hit test agree at any
// canvas scale. Installed by the renderer; tests may install one alone.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/sdl/FontLibrary.hpp"
#include "engine/ui/TextLayout.hpp"

namespace engine::sdl {

class TtfFontMetrics : public FontMetrics {
 public:
  // Fonts are measured at this many pixels and scaled to the size asked for.
  static constexpr int kReferencePixels = 64;

  explicit TtfFontMetrics(std::shared_ptr<FontLibrary> fonts);
  ~TtfFontMetrics() override;

  float advance(char32_t codepoint, const FontKey& font) const override;
  float lineHeight(const FontKey& font) const override;
  float ascent(const FontKey& font) const override;

  FontLibrary& fonts() const { return *fonts_; }
  // Lays every text out again when the current world's locale changes.
  void followLocaleOfCurrentWorld();
  // The locale whose fonts texts use now.
  static std::string currentLocale();

 private:
  const FontFace& primary(const FontKey& key) const;

  std::shared_ptr<FontLibrary> fonts_;
  int localeListener_ = 0;
  uint64_t listenerWorld_ = 0;  // the World::id() the listener was added in
  mutable std::map<std::tuple<FontFace, int, char32_t>, float> advances_;  // at the reference size
};

}  // namespace engine::sdl
