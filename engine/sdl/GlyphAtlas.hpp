// Rendered glyphs packed into a few large textures, so a screen of text is
// a handful of draw calls: each glyph is rendered once per font, pixel size
// and style, cropped to its ink, and placed by its offsets from the pen
// position and the baseline.
#pragma once

#include <map>
#include <tuple>
#include <vector>

#include <SDL.h>

#include "engine/sdl/FontLibrary.hpp"

namespace engine::sdl {

struct Glyph {
  SDL_Texture* page = nullptr;  // null: the glyph has no ink (a space)
  SDL_Rect source{};            // in the page
  int left = 0;                 // the bitmap's left edge, pixels right of the pen
  int top = 0;                  // its top edge, pixels above the baseline
};

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  // Larger glyphs are rendered at this size and scaled up.
  static constexpr int kLargestPixels = 200;

  GlyphAtlas(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  const Glyph& get(const FontFace& face, int pixelSize, bool bold, bool italic, char32_t cp);
  int pageCount() const { return static_cast<int>(pages_.size()); }

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, rowHeight = 0;
  };
  bool place(int w, int h, SDL_Texture*& page, SDL_Rect& at);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  std::vector<Page> pages_;
  std::map<std::tuple<FontFace, int, int, char32_t>, Glyph> glyphs_;
};

}  // namespace engine::sdl
