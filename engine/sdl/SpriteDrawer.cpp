/*
 * Turns sprite renderers and particle systems into quads in the shared DrawBatch. Each draw
 * filters both lists by state and by the camera's culling mask, sorts them together in sorted_,
 * and hands each item to drawOne or drawParticles. Those build a matrix from local space to the
 * target, skip what falls outside it, fetch a texture from TextureCache and end in addRect. The
 * caller flushes the batch afterwards. The counts restart with every draw, so a caller with
 * several cameras has to read them after each one.
 */
#include "engine/sdl/SpriteDrawer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleSystem.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Transform.hpp"
#include "engine/sdl/DrawBatch.hpp"
#include "engine/sdl/TextureCache.hpp"

namespace engine::sdl {

void addRect(DrawBatch& batch, SDL_Texture* texture, const Affine2x4& m, float x0, float y0, float x1, float y1, float u0,
             float v0, float u1, float v1, SDL_Color color) {
  SDL_Vertex v[4];
  // The four arrays walk round the rectangle: (x0, y0), (x1, y0), (x1, y1), (x0, y1). Position and
  // texture coordinates must keep the same order or the picture twists.
  const float xs[4] = {x0, x1, x1, x0};
  const float ys[4] = {y0, y0, y1, y1};
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    Vector2 p = m.apply({xs[i], ys[i], 0});
    v[i].position = {p.x, p.y};
    v[i].color = color;
    // Incoming v runs upwards while SDL's texture coordinates run down from the top row, so v =
    // 0.25 becomes 0.75.
    v[i].tex_coord = {us[i], 1.0f - vs[i]};
  }
  batch.addQuad(texture, v);
}

namespace {
// Tests the upright box around the four transformed corners, not the shape itself. A turned
// rectangle near a corner of the target may therefore pass without showing, but one that does show
// is not dropped. Touching the edge counts as visible.
bool visible(const Affine2x4& m, Rect local, const ViewProjection& view) {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (Vector2 c : {Vector2{local.xMin(), local.yMin()}, Vector2{local.xMax(), local.yMin()},
                    Vector2{local.xMax(), local.yMax()}, Vector2{local.xMin(), local.yMax()}}) {
    Vector2 p = m.apply({c.x, c.y, 0});
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return maxX >= 0 && maxY >= 0 && minX <= static_cast<float>(view.width()) && minY <= static_cast<float>(view.height());
}

SDL_Color toColor(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

// Slice positions along one axis: the two borders keep their size unless the
// whole is smaller than both, then they shrink in proportion.
void slices(float lo, float hi, float borderLo, float borderHi, float out[4]) {
  float len = hi - lo;
  float total = borderLo + borderHi;
  // For a length of 1 with borders 1.5 and 0.5, k is 0.5 and the positions are 0, 0.75, 0.75, 1:
  // the borders meet and the middle is empty.
  float k = total > std::fabs(len) && total > 0 ? std::fabs(len) / total : 1.0f;
  out[0] = lo;
  out[1] = lo + borderLo * k;
  out[2] = hi - borderHi * k;
  out[3] = hi;
}
}  // namespace

// The dot comes straight from TextureCache::fromSurface and is in none of the cache's slots, so it
// is destroyed here.
SpriteDrawer::~SpriteDrawer() {
  if (dot_) SDL_DestroyTexture(dot_);
}

void SpriteDrawer::draw(const Camera& camera, const ViewProjection& view) {
  drawn_ = 0;
  particlesDrawn_ = 0;
  sorted_.clear();
  const auto& sprites = SpriteRenderer::all();
  for (size_t i = 0; i < sprites.size(); ++i) {
    const SpriteRenderer* r = sprites[i];
    // drawOne dereferences the sprite unchecked and relies on this test.
    if (!r->sprite || !r->isActiveAndEnabled()) continue;
    if (!camera.cullingMask.contains(r->gameObject().layer())) continue;
    sorted_.push_back({r->sortingLayer(), r->sortingOrder, 0, i, r, nullptr});
  }
  const auto& systems = ParticleSystem::all();
  for (size_t i = 0; i < systems.size(); ++i) {
    const ParticleSystem* p = systems[i];
    if (!p->isActiveAndEnabled() || p->particleCount() == 0) continue;
    if (!camera.cullingMask.contains(p->gameObject().layer())) continue;
    sorted_.push_back({SortingLayers::index(p->sortingLayerName), p->sortingOrder, 1, i, nullptr, p});
  }
  // The index settles the last ties, so no two items compare equal and std::sort gives the same
  // order every time. At equal layer and order, kind puts sprites before particles, which are thus
  // drawn over them.
  std::sort(sorted_.begin(), sorted_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.index < b.index;
  });
  for (const Item& item : sorted_) {
    if (item.sprite) drawOne(*item.sprite, view);
    else drawParticles(*item.particles, view);
  }
}

SDL_Texture* SpriteDrawer::dotTexture() {
  // Made on first use and then kept. A failure is remembered as well, so it is not tried again for
  // every system in every frame.
  if (dot_ || dotFailed_) return dot_;
  // A white disc that fades out towards its rim.
  const int n = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    dotFailed_ = true;
    return nullptr;
  }
  for (int y = 0; y < n; ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < n; ++x) {
      // Pixel centres mapped to -1..1: column 0 gives about -0.98, column 32 about 0.02.
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      // Opaque up to half the radius, then falling evenly to nothing at the rim: d = 0.75 gives
      // 0.5.
      float a = d >= 1 ? 0 : (d < 0.5f ? 1 : 1 - (d - 0.5f) / 0.5f);
      // White even where alpha is 0, so that linear filtering brings no dark fringe to the rim and
      // the particle's colour alone tints the dot.
      row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
      row[x * 4 + 3] = toByte(a);
    }
  }
  dot_ = textures_.fromSurface(s, TextureVariant::Normal);
  SDL_FreeSurface(s);
  dotFailed_ = dot_ == nullptr;
  return dot_;
}

void SpriteDrawer::drawParticles(const ParticleSystem& p, const ViewProjection& view) {
  particleViews_.clear();
  p.collect(particleViews_);
  SDL_Texture* tex = nullptr;
  Rect uv{0, 0, 1, 1};
  const Sprite* s = p.sprite;
  if (s && !s->isStandIn() && s->texture()) {
    tex = textures_.get(*s->texture());
    const float tw = static_cast<float>(s->texture()->width()), th = static_cast<float>(s->texture()->height());
    // The sprite's pixel rectangle as fractions of its texture: 32 x 32 at (64, 0) in a 128 x 64
    // texture gives {0.5, 0, 0.25, 0.5}.
    uv = {s->rect().x / tw, s->rect().y / th, s->rect().width / tw, s->rect().height / th};
  }
  const bool standIn = s && !tex;
  if (!tex && !standIn) tex = dotTexture();
  for (const ParticleView& v : particleViews_) {
    if (v.size <= 0 || v.color.a <= 0) continue;
    Matrix4x4 model = Matrix4x4::trs(v.position, Quaternion::euler({0, 0, v.rotation}), {v.size, v.size, 1});
    Affine2x4 m = view.withModel(model);
    // A unit square around the particle's position; the model matrix carries the size. The
    // sprite's pivot and proportions play no part, so an oblong picture is stretched to a square.
    Rect local{-0.5f, -0.5f, 1, 1};
    if (!visible(m, local, view)) continue;
    ++particlesDrawn_;
    SDL_Color c = standIn ? kStandInColor : toColor(v.color);
    if (standIn) c.a = toByte(v.color.a);
    addRect(batch_, standIn ? nullptr : tex, m, -0.5f, -0.5f, 0.5f, 0.5f, uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax(), c);
  }
}

void SpriteDrawer::drawOne(const SpriteRenderer& r, const ViewProjection& view) {
  const Sprite& s = *r.sprite;
  const float ppu = s.pixelsPerUnit() > 0 ? s.pixelsPerUnit() : 100.0f;
  // Simple mode takes its size from the picture, 64 x 32 pixels at 100 per unit being 0.64 x 0.32;
  // the other modes fill the renderer's own size.
  Vector2 size = r.drawMode == SpriteDrawMode::Simple ? Vector2{s.rect().width / ppu, s.rect().height / ppu} : r.size;
  // Places the pivot at the object's origin: size 2 x 1 with pivot (0.5, 0) gives x from -1 to 1
  // and y from 0 to 1.
  Rect local{-s.pivot().x * size.x, -s.pivot().y * size.y, size.x, size.y};
  Affine2x4 m = view.withModel(r.transform().localToWorldMatrix());
  // Culling comes before the texture is asked for, since TextureCache::get decodes a picture on
  // first use; one that stays out of view is not loaded from here.
  if (!visible(m, local, view)) return;
  ++drawn_;

  const Texture2D* texture = s.texture();
  SDL_Texture* tex = nullptr;
  if (!s.isStandIn() && texture)
    tex = textures_.get(*texture, r.material && r.material->isGrey() ? TextureVariant::Grey : TextureVariant::Normal);
  if (!tex) {
    SDL_Color c = kStandInColor;
    c.a = toByte(r.color.a);
    addRect(batch_, nullptr, m, local.xMin(), local.yMin(), local.xMax(), local.yMax(), 0, 0, 1, 1, c);
    return;
  }
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  Rect uv{s.rect().x / tw, s.rect().y / th, s.rect().width / tw, s.rect().height / th};
  SDL_Color c = toColor(r.color);
  if (r.drawMode == SpriteDrawMode::Sliced) {
    drawSliced(tex, s, m, local, uv, c, r.flipX, r.flipY);
  } else if (r.drawMode == SpriteDrawMode::Tiled) {
    drawTiled(tex, s, m, local, uv, c, r.flipX, r.flipY);
  } else {
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    // Flips exchange texture coordinates and leave the corners alone, so the sprite mirrors within
    // its rectangle and does not move about its pivot.
    if (r.flipX) std::swap(u0, u1);
    if (r.flipY) std::swap(v0, v1);
    addRect(batch_, tex, m, local.xMin(), local.yMin(), local.xMax(), local.yMax(), u0, v0, u1, v1, c);
  }
}

void SpriteDrawer::drawSliced(SDL_Texture* tex, const Sprite& s, const Affine2x4& m, Rect local, Rect uv, SDL_Color c,
                              bool flipX, bool flipY) {
  const float ppu = s.pixelsPerUnit() > 0 ? s.pixelsPerUnit() : 100.0f;
  Vector4 b = s.border();  // left, bottom, right, top in pixels
  float xs[4], ys[4], us[4], vs[4];
  slices(local.xMin(), local.xMax(), b.x / ppu, b.z / ppu, xs);
  slices(local.yMin(), local.yMax(), b.y / ppu, b.w / ppu, ys);
  const float pw = s.rect().width > 0 ? s.rect().width : 1, ph = s.rect().height > 0 ? s.rect().height : 1;
  us[0] = uv.xMin();
  // Texture cuts use the border's share of the sprite in pixels, while xs and ys use units. A
  // border of 16 in a sprite 64 wide cuts a quarter of the way across uv, however large the sprite
  // is drawn.
  us[1] = uv.xMin() + uv.width * (b.x / pw);
  us[2] = uv.xMax() - uv.width * (b.z / pw);
  us[3] = uv.xMax();
  vs[0] = uv.yMin();
  vs[1] = uv.yMin() + uv.height * (b.y / ph);
  vs[2] = uv.yMax() - uv.height * (b.w / ph);
  vs[3] = uv.yMax();
  if (flipX) std::reverse(us, us + 4);
  if (flipY) std::reverse(vs, vs + 4);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] != xs[i] && ys[j + 1] != ys[j])
        addRect(batch_, tex, m, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], c);
}

void SpriteDrawer::drawTiled(SDL_Texture* tex, const Sprite& s, const Affine2x4& m, Rect local, Rect uv, SDL_Color c,
                             bool flipX, bool flipY) {
  const float ppu = s.pixelsPerUnit() > 0 ? s.pixelsPerUnit() : 100.0f;
  const float tileW = s.rect().width / ppu, tileH = s.rect().height / ppu;
  // Without this, a tile of no size would divide by zero below and the loops would never advance.
  if (tileW <= 0 || tileH <= 0) return;
  // A runaway size must not turn into millions of quads.
  const float maxTiles = 4096;
  // Tiles of 1 x 1 over 100 x 100 would make 10000 quads; past the limit the picture is stretched
  // once over the whole area.
  if ((local.width / tileW) * (local.height / tileH) > maxTiles) {
    addRect(batch_, tex, m, local.xMin(), local.yMin(), local.xMax(), local.yMax(), uv.xMin(), uv.yMin(), uv.xMax(),
            uv.yMax(), c);
    return;
  }
  // One quad per tile, because coordinates beyond uv would show whatever lies next to the sprite
  // in its texture. The small margin keeps rounding in the repeated additions from adding a sliver
  // at the end.
  for (float y = local.yMin(); y < local.yMax() - 1e-6f; y += tileH) {
    float y1 = std::min(y + tileH, local.yMax());
    float fv = (y1 - y) / tileH;
    for (float x = local.xMin(); x < local.xMax() - 1e-6f; x += tileW) {
      float x1 = std::min(x + tileW, local.xMax());
      // The last tile is cut, not squeezed: width 2.5 with tiles of 1 leaves 0.5, so fu is 0.5 and
      // half the picture shows.
      float fu = (x1 - x) / tileW;
      float u0 = uv.xMin(), u1 = uv.xMin() + uv.width * fu, v0 = uv.yMin(), v1 = uv.yMin() + uv.height * fv;
      if (flipX) std::swap(u0, u1);
      if (flipY) std::swap(v0, v1);
      addRect(batch_, tex, m, x, y, x1, y1, u0, v0, u1, v1, c);
    }
  }
}

}  // namespace engine::sdl
