/*
 * Turns the canvases' graphics into textured triangles for the shared batch. For each graphic,
 * draw sets the clip, combines the screen projection with the element's matrix and passes the
 * result to drawText or drawMesh. The graphics list, mesh and vertex buffers are members refilled
 * for each use, so their storage is kept between elements. Elements overlap in the order they are
 * added, and draw does not flush at its end, so the last ones may still wait in the batch when it
 * returns.
 */
#include "engine/sdl/CanvasDrawer.hpp"

#include <cmath>

#include "engine/core/Asset.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Text.hpp"
#include "engine/sdl/FontLibrary.hpp"
#include "engine/sdl/GlyphAtlas.hpp"
#include "engine/sdl/SpriteDrawer.hpp"
#include "engine/sdl/TextureCache.hpp"
#include "engine/sdl/TtfFontMetrics.hpp"
#include "engine/sdl/ViewProjection.hpp"

namespace engine::sdl {

namespace {
// The weights add up to 1, so white stays white; pure green becomes 0.587. Alpha is kept.
Color greyed(Color c) {
  float l = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
  return {l, l, l, c.a};
}

// Blends towards the effect colour in one step, for what needs no second pass: untextured meshes
// and text. A red of 1 with factor 0.25 towards 0 gives 0.75.
Color towards(Color c, const ColorEffectState& fx) {
  float f = fx.factor;
  return {c.r + (fx.color.r - c.r) * f, c.g + (fx.color.g - c.g) * f, c.b + (fx.color.b - c.b) * f, c.a};
}

SDL_Color toSdl(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

// A canvas clip rectangle (screen pixels, y up) as SDL's (y down), rounded
// outwards so a mask on whole pixels clips exactly there.
SDL_Rect toSdlClip(const Rect& r, int targetHeight) {
  int x0 = static_cast<int>(std::floor(r.xMin())), x1 = static_cast<int>(std::ceil(r.xMax()));
  // The upper edge in canvas space becomes the smaller y. On a target 600 high, a mask from y 99.5
  // to 200.25 gives rows 399 to 501, a height of 102.
  int yTop = static_cast<int>(std::floor(static_cast<float>(targetHeight) - r.yMax()));
  int yBottom = static_cast<int>(std::ceil(static_cast<float>(targetHeight) - r.yMin()));
  return {x0, yTop, x1 - x0, yBottom - yTop};
}
}  // namespace

int CanvasDrawer::draw(int w, int h) {
  int drawn = 0;
  const ViewProjection screen = ViewProjection::screenPixels(w, h);
  for (Canvas* canvas : Canvas::allInDrawOrder()) {
    graphics_.clear();
    canvas->collectGraphics(graphics_);
    for (Graphic* g : graphics_) {
      Rect clip;
      if (g->clipRect(clip)) {
        if (clip.width <= 0 || clip.height <= 0) continue;  // masked away entirely
        SDL_Rect r = toSdlClip(clip, h);
        // The batch copies the rectangle and flushes only when it differs from the last one, so
        // neighbours under one mask still share a draw call.
        batch_.setClip(&r);
      } else {
        // Without this, an unmasked element would be cut by the mask of the one before it.
        batch_.setClip(nullptr);
      }
      Affine2x4 m = screen.withModel(g->transform().localToWorldMatrix());
      if (const auto* text = g->type().isA(Text::staticType()) ? static_cast<const Text*>(g) : nullptr)
        drawText(*text, m);
      else
        drawMesh(*g, m);
      ++drawn;
    }
  }
  // Leaves no mask behind for whatever uses the batch next.
  batch_.setClip(nullptr);
  return drawn;
}

void CanvasDrawer::drawMesh(const Graphic& g, const Affine2x4& m) {
  mesh_.clear();
  g.populateMesh(mesh_);
  if (mesh_.vertices.empty() || mesh_.indices.empty()) return;
  const Sprite* sprite = g.spriteToDraw();
  const bool standIn = sprite && sprite->isStandIn();
  const Texture2D* texture = standIn ? nullptr : g.mainTexture();
  const bool grey = g.isGrey();
  SDL_Texture* tex = texture ? textures_.get(*texture, grey ? TextureVariant::Grey : TextureVariant::Normal) : nullptr;
  // A graphic with no texture at all is not missing: it draws in its plain vertex colours.
  const bool missing = standIn || (texture && !tex);
  ColorEffectState fx = g.colorEffect();
  const bool twoPasses = tex && fx.factor > 0;

  vertices_.resize(mesh_.vertices.size());
  for (size_t i = 0; i < mesh_.vertices.size(); ++i) {
    const UIVertex& v = mesh_.vertices[i];
    Vector2 p = m.apply(v.position);
    Color c = v.color;
    if (missing) {
      c = {1, 0, 1, c.a};
    } else {
      if (grey) c = greyed(c);
      if (!tex && fx.factor > 0) c = towards(c, fx);
      // First half of the colour effect. For a texel of 0.8, factor 0.25 and an effect colour of
      // 1, this pass gives 0.6 and the silhouette adds 0.25: 0.85, the same as blending 0.8 a
      // quarter of the way to 1.
      if (twoPasses) c = {c.r * (1 - fx.factor), c.g * (1 - fx.factor), c.b * (1 - fx.factor), c.a};
    }
    vertices_[i].position = {p.x, p.y};
    vertices_[i].color = toSdl(c);
    // The mesh's v runs upwards, SDL's texture coordinates downwards.
    vertices_[i].tex_coord = {v.uv.x, 1.0f - v.uv.y};
  }
  const int n = static_cast<int>(vertices_.size());
  batch_.add(missing ? nullptr : tex, vertices_.data(), n, mesh_.indices.data(), static_cast<int>(mesh_.indices.size()));
  if (!twoPasses) return;
  SDL_Texture* silhouette = textures_.get(*texture, TextureVariant::Silhouette);
  if (!silhouette) return;
  // The batch has already copied or drawn the first pass, so the same vertices can be recoloured;
  // positions and texture coordinates stay as they are.
  for (size_t i = 0; i < mesh_.vertices.size(); ++i)
    vertices_[i].color = toSdl({fx.color.r, fx.color.g, fx.color.b, fx.factor * mesh_.vertices[i].color.a});
  batch_.add(silhouette, vertices_.data(), n, mesh_.indices.data(), static_cast<int>(mesh_.indices.size()));
}

void CanvasDrawer::drawText(const Text& t, const Affine2x4& m) {
  const TextLayoutResult& layout = t.layout();
  // The length of the matrix's first column, which is the pixels per local unit even for turned
  // text.
  const float pixelScale = std::sqrt(m.r0[0] * m.r0[0] + m.r1[0] * m.r1[0]);
  // A scale near zero would show nothing, and it is a divisor below.
  if (pixelScale < 1e-4f || layout.spans.empty()) return;
  const std::string locale = TtfFontMetrics::currentLocale();
  const ColorEffectState fx = t.colorEffect();
  const bool grey = t.isGrey();
  // Runs on across the spans, so the layout must list its glyphs in the order of its spans.
  size_t gi = 0;
  for (const TextSpan& span : layout.spans) {
    Color c = t.spanColor(span);
    if (grey) c = greyed(c);
    if (fx.factor > 0) c = towards(c, fx);
    const SDL_Color color = toSdl(c);
    const FontFace& primary = fonts_.faceFor(span.font.font, locale);
    const float wantPixels = span.font.size * pixelScale;
    // Glyphs are rendered at whole pixel sizes and k makes up the difference. Size 20 at scale
    // 1.23 wants 24.6 pixels and gets 25; k is then 0.8, and 25 bitmap pixels span 20 local units
    // again.
    const int pixels = std::max(1, std::min(GlyphAtlas::kLargestPixels, static_cast<int>(std::lround(wantPixels))));
    // Bitmap pixels to the text's local units (glyphs above the largest
    // rendered size are scaled up).
    const float k = wantPixels / static_cast<float>(pixels) / pixelScale;
    const float page = static_cast<float>(GlyphAtlas::kPageSize);
    for (; gi < layout.glyphs.size(); ++gi) {
      const GlyphBox& g = layout.glyphs[gi];
      // The glyph belongs to a later span; gi stays on it for the next round.
      if (g.run != span.run || g.line != span.line) break;
      const FontFace& face = fonts_.faceForGlyph(primary, g.codepoint, locale);
      const Glyph& gl = glyphs_.get(face, pixels, span.font.bold, span.font.italic, g.codepoint);
      // A glyph without a page has nothing to draw.
      if (!gl.page) continue;
      float x0 = g.box.x + static_cast<float>(gl.left) * k;
      float x1 = x0 + static_cast<float>(gl.source.w) * k;
      // Local y runs upwards from the baseline. With a baseline of 100, top 18, height 25 and k
      // 0.8, the box reaches from 94.4 to 114.4.
      float y1 = span.baseline + static_cast<float>(gl.top) * k;
      float y0 = y1 - static_cast<float>(gl.source.h) * k;
      float u0 = static_cast<float>(gl.source.x) / page, u1 = static_cast<float>(gl.source.x + gl.source.w) / page;
      // Measured from the bottom of the page, so the glyph's top row has the larger v.
      float vTop = 1.0f - static_cast<float>(gl.source.y) / page;
      float vBottom = 1.0f - static_cast<float>(gl.source.y + gl.source.h) / page;
      addRect(batch_, gl.page, m, x0, y0, x1, y1, u0, vBottom, u1, vTop, color);
    }
  }
}

}  // namespace engine::sdl
