/*
 * Renders a glyph on its first request and answers later ones for the same face, size, style and
 * code point from a map. A miss opens the font, renders the glyph in white, finds the box of its
 * visible pixels and has place() reserve room for that box, into which the pixels are copied.
 * Glyphs point at page textures that the atlas owns, so they are valid only while it lives, and
 * the atlas must go before its renderer.
 */
#include "engine/sdl/GlyphAtlas.hpp"

#include <algorithm>

#include <SDL_ttf.h>

namespace engine::sdl {

GlyphAtlas::~GlyphAtlas() {
  for (Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
}

// Fills shelves from left to right and top to bottom on the last page only; earlier pages are not
// searched again. When the first pass finds no room it adds a page, and the second places the box
// there. False for a box over 1023 pixels either way, or when no texture can be made.
bool GlyphAtlas::place(int w, int h, SDL_Texture*& page, SDL_Rect& at) {
  const int pad = 1;  // keeps linear filtering from bleeding between glyphs
  if (w + pad > kPageSize || h + pad > kPageSize) return false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!pages_.empty()) {
      Page& p = pages_.back();
      // At x 1000 a glyph 30 wide would need 1031 pixels, so it starts a shelf one pixel below the
      // tallest glyph of this one.
      if (p.x + w + pad > kPageSize) {  // next shelf
        p.x = 0;
        p.y += p.rowHeight + pad;
        p.rowHeight = 0;
      }
      if (p.y + h + pad <= kPageSize) {
        at = {p.x, p.y, w, h};
        page = p.texture;
        p.x += w + pad;
        p.rowHeight = std::max(p.rowHeight, h);
        return true;
      }
    }
    Page fresh;
    fresh.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    if (!fresh.texture) return false;
    SDL_SetTextureBlendMode(fresh.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(fresh.texture, SDL_ScaleModeLinear);
    // A new page starts fully transparent.
    std::vector<Uint32> clear(static_cast<size_t>(kPageSize) * kPageSize, 0);
    SDL_UpdateTexture(fresh.texture, nullptr, clear.data(), kPageSize * 4);
    pages_.push_back(fresh);
  }
  return false;
}

const Glyph& GlyphAtlas::get(const FontFace& face, int pixelSize, bool bold, bool italic, char32_t cp) {
  // Clamped before the key is built, so sizes 250 and 400 share the entry for 200.
  pixelSize = std::clamp(pixelSize, 1, kLargestPixels);
  int style = (bold ? 1 : 0) | (italic ? 2 : 0);
  auto key = std::make_tuple(face, pixelSize, style, cp);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  // The blank entry goes in before any step that can fail, so a failed glyph stays blank and is
  // not tried again. References into a std::map stay valid as others are added.
  Glyph& g = glyphs_[key];
  TTF_Font* font = fonts_.open(face, pixelSize, bold, italic);
  if (!font) return g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  if (!rendered) return g;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!s) return g;
  // Crop to the ink. The surface's left edge is the pen moved by any
  // negative left bearing; its top row lies one ascent above the baseline.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 >= x0 && y1 >= y0) {
    SDL_Rect ink{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    SDL_Texture* page = nullptr;
    SDL_Rect at{};
    if (place(ink.w, ink.h, page, at)) {
      const auto* src = static_cast<const Uint8*>(s->pixels) + ink.y * s->pitch + ink.x * 4;
      SDL_UpdateTexture(page, &at, src, s->pitch);
      g.page = page;
      g.source = at;
      g.left = std::min(0, minx) + ink.x;
      // With an ascent of 20 and the first ink in row 5, top is 15.
      g.top = TTF_FontAscent(font) - ink.y;
    }
  }
  SDL_FreeSurface(s);
  return g;
}

}  // namespace engine::sdl
