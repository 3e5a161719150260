/*
 * Measures text for layout from glyphs opened at one reference size, then scales the results
 * linearly to the size asked for. Advances are looked up per character, through the face that
 * holds its glyph, and cached; line height and ascent come from the locale's primary face. A
 * locale listener, tied to the world it was added in, invalidates all laid-out text when the
 * locale changes.
 */
#include "engine/sdl/TtfFontMetrics.hpp"

#include <SDL_ttf.h>

#include "engine/core/World.hpp"
#include "engine/platform/Localization.hpp"

namespace engine::sdl {

TtfFontMetrics::TtfFontMetrics(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {
  followLocaleOfCurrentWorld();
}

TtfFontMetrics::~TtfFontMetrics() {
  // A listener id means something only in the world it was given in.
  World* world = World::findCurrent();
  if (world && world->id() == listenerWorld_) Localization::removeLocaleChangedListener(localeListener_);
}

void TtfFontMetrics::followLocaleOfCurrentWorld() {
  World& world = World::current();
  // Calling this again in the same world adds no second listener; in a new world it registers
  // afresh.
  if (world.id() == listenerWorld_) return;
  listenerWorld_ = world.id();
  // Another locale means other fonts: every text lays itself out again.
  localeListener_ = Localization::addLocaleChangedListener([] { TextLayout::invalidate(); });
}

std::string TtfFontMetrics::currentLocale() { return Localization::selectedLocale().code; }

const FontFace& TtfFontMetrics::primary(const FontKey& key) const { return fonts_->faceFor(key.font, currentLocale()); }

float TtfFontMetrics::advance(char32_t cp, const FontKey& key) const {
  if (cp == U'\n' || cp == U'\r') return 0;
  std::string locale = currentLocale();
  const FontFace& face = fonts_->faceForGlyph(fonts_->faceFor(key.font, locale), cp, locale);
  // Bold is bit 0 and italic bit 1, so bold italic is 3. Size stays out of the key, since one
  // entry serves every size.
  int style = (key.bold ? 1 : 0) | (key.italic ? 2 : 0);
  auto id = std::make_tuple(face, style, cp);
  auto it = advances_.find(id);
  float ref = 0;
  if (it != advances_.end()) {
    ref = it->second;
  } else {
    TTF_Font* f = fonts_->open(face, kReferencePixels, key.bold, key.italic);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (f && TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) ref = static_cast<float>(adv);
    // A font that didn't open or a glyph that couldn't be measured is cached as 0 too, so it isn't
    // tried again.
    advances_[id] = ref;
  }
  // An advance of 40 at 64 pixels becomes 20 for size 32.
  return ref * key.size / kReferencePixels;
}

float TtfFontMetrics::lineHeight(const FontKey& key) const {
  TTF_Font* f = fonts_->open(primary(key), kReferencePixels, key.bold, key.italic);
  if (!f) return key.size * 1.2f;
  return static_cast<float>(TTF_FontLineSkip(f)) * key.size / kReferencePixels;
}

float TtfFontMetrics::ascent(const FontKey& key) const {
  TTF_Font* f = fonts_->open(primary(key), kReferencePixels, key.bold, key.italic);
  if (!f) return key.size * 0.8f;
  return static_cast<float>(TTF_FontAscent(f)) * key.size / kReferencePixels;
}

}  // namespace engine::sdl
