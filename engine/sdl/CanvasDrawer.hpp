// Draws every canvas over the world, in the canvases' draw order and, inside
// a canvas, in the order Canvas::collectGraphics gives. A canvas's world
// space is screen pixels, so an element's local-to-world matrix takes its
// mesh straight to the target (with y flipped for SDL).
//
// Per element: its mesh (Graphic::populateMesh) with its texture, the grey
// material as the texture's grey variant, a missing sprite as the magenta
// stand-in, its masks as a clip rectangle, and the colour effect as two
// passes (the texture tinted by 1 - factor, then its white silhouette in the
// effect colour added with the factor as alpha). Texts are drawn glyph by
// glyph from their layout, with the fonts the layout measured.
#pragma once

#include <vector>

#include "engine/sdl/DrawBatch.hpp"
#include "engine/ui/UIMesh.hpp"

namespace engine {
class Graphic;
class Text;
struct ColorEffectState;
}  // namespace engine

namespace engine::sdl {

class FontLibrary;
class GlyphAtlas;
class TextureCache;
struct Affine2x4;

class CanvasDrawer {
 public:
  CanvasDrawer(TextureCache& textures, DrawBatch& batch, FontLibrary& fonts, GlyphAtlas& glyphs)
      : textures_(textures), batch_(batch), fonts_(fonts), glyphs_(glyphs) {}

  // Returns the number of elements drawn.
  int draw(int targetWidth, int targetHeight);

 private:
  void drawMesh(const Graphic& g, const Affine2x4& m);
  void drawText(const Text& t, const Affine2x4& m);

  TextureCache& textures_;
  DrawBatch& batch_;
  FontLibrary& fonts_;
  GlyphAtlas& glyphs_;
  std::vector<Graphic*> graphics_;
  UIMeshData mesh_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine::sdl
