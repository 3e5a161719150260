#include "engine/sdl/DrawBatch.hpp"

#include <cmath>

namespace engine::sdl {

// A rectangle (upright or turned) made of two triangles, as a copy of a
// texture rectangle.
struct RectCopy {
  SDL_FRect dst{};      // the rectangle before it is turned
  double angle = 0;     // degrees, clockwise on screen, about dst's centre
  int flip = SDL_FLIP_NONE;
  float ua = 0, ta = 0, ub = 0, tb = 0;  // the texture rectangle, normalised, top left to bottom right
  SDL_Color color{};
};

namespace {
bool same(float a, float b) { return std::fabs(a - b) < 1e-3f; }
bool sameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Six indices into v that make a rectangle with a texture rectangle on it.
bool rectangleOf(const SDL_Vertex* v, const int* six, RectCopy& out) {
  int ids[4], n = 0;
  for (int k = 0; k < 6; ++k) {
    bool seen = false;
    for (int j = 0; j < n; ++j) seen = seen || ids[j] == six[k];
    if (!seen) {
      if (n == 4) return false;
      ids[n++] = six[k];
    }
  }
  if (n != 4) return false;
  // The texture rectangle, and which vertex sits at each of its corners.
  float ua = v[ids[0]].tex_coord.x, ub = ua, ta = v[ids[0]].tex_coord.y, tb = ta;
  for (int id : ids) {
    ua = std::fmin(ua, v[id].tex_coord.x);
    ub = std::fmax(ub, v[id].tex_coord.x);
    ta = std::fmin(ta, v[id].tex_coord.y);
    tb = std::fmax(tb, v[id].tex_coord.y);
    if (!sameColor(v[id].color, v[ids[0]].color)) return false;
  }
  if (same(ua, ub) || same(ta, tb)) return false;
  const SDL_Vertex* corner[4] = {nullptr, nullptr, nullptr, nullptr};  // (ua,ta) (ub,ta) (ua,tb) (ub,tb)
  for (int id : ids) {
    const SDL_FPoint t = v[id].tex_coord;
    bool left = same(t.x, ua), top = same(t.y, ta);
    if ((!left && !same(t.x, ub)) || (!top && !same(t.y, tb))) return false;
    int c = (left ? 0 : 1) + (top ? 0 : 2);
    if (corner[c]) return false;
    corner[c] = &v[id];
  }
  // The texture's axes on screen must be at right angles and close the rectangle.
  const SDL_FPoint o = corner[0]->position;
  const float ex = corner[1]->position.x - o.x, ey = corner[1]->position.y - o.y;  // along the texture's x
  const float fx = corner[2]->position.x - o.x, fy = corner[2]->position.y - o.y;  // along its y (down)
  const float w = std::sqrt(ex * ex + ey * ey), h = std::sqrt(fx * fx + fy * fy);
  if (w < 1e-3f || h < 1e-3f) return false;
  if (std::fabs(ex * fx + ey * fy) > 1e-3f * w * h) return false;
  if (!same(corner[3]->position.x, o.x + ex + fx) || !same(corner[3]->position.y, o.y + ey + fy)) return false;
  // The two triangles must meet along a diagonal, or they overlap.
  int shared[2], s = 0;
  for (int a = 0; a < 3; ++a)
    for (int b = 3; b < 6; ++b)
      if (six[a] == six[b] && s < 2) shared[s++] = six[a];
  if (s != 2) return false;
  const SDL_Vertex* p = &v[shared[0]];
  const SDL_Vertex* q = &v[shared[1]];
  bool diagonal = (p == corner[0] && q == corner[3]) || (p == corner[3] && q == corner[0]) ||
                  (p == corner[1] && q == corner[2]) || (p == corner[2] && q == corner[1]);
  if (!diagonal) return false;

  double angle = std::atan2(static_cast<double>(ey), static_cast<double>(ex)) * 180.0 / 3.14159265358979323846;
  const bool mirrored = ex * fy - ey * fx < 0;  // the texture's y axis runs the other way round
  int flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  // Half turns are flips: the renderer copies those without turning anything.
  if (std::fabs(std::fabs(angle) - 180.0) < 1e-3) {
    angle = 0;
    flip = mirrored ? SDL_FLIP_HORIZONTAL : (SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
  } else if (std::fabs(angle) < 1e-3) {
    angle = 0;
  }
  const float cx = o.x + (ex + fx) * 0.5f, cy = o.y + (ey + fy) * 0.5f;
  out.dst = {cx - w * 0.5f, cy - h * 0.5f, w, h};
  out.angle = angle;
  out.flip = flip;
  out.ua = ua;
  out.ub = ub;
  out.ta = ta;
  out.tb = tb;
  out.color = corner[0]->color;
  return true;
}
}  // namespace

DrawBatch::DrawBatch(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) copyRects_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void DrawBatch::setClip(const SDL_Rect* clip) {
  bool same = clip ? (clipping_ && clip->x == clip_.x && clip->y == clip_.y && clip->w == clip_.w && clip->h == clip_.h)
                   : !clipping_;
  if (same) return;
  flush();
  clipping_ = clip != nullptr;
  if (clip) clip_ = *clip;
  SDL_RenderSetClipRect(renderer_, clip ? &clip_ : nullptr);
}

void DrawBatch::add(SDL_Texture* texture, const SDL_Vertex* v, int vertexCount, const int* idx, int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  if (!copyRects_) {
    addTriangles(texture, v, vertexCount, idx, indexCount);
    return;
  }
  // Pairs of triangles that are upright rectangles become copies; the rest
  // stay triangles, in their order.
  int pending = 0;  // triangles from `start` not yet handed on
  int start = 0;
  for (int i = 0; i + 2 < indexCount; i += 3) {
    bool rect = false;
    if (i + 5 < indexCount) {
      bool valid = true;
      for (int k = 0; k < 6; ++k) valid = valid && idx[i + k] >= 0 && idx[i + k] < vertexCount;
      RectCopy copy;
      // Turned copies are slower than triangles in the software renderer.
      if (valid && rectangleOf(v, idx + i, copy) && copy.angle == 0) {
        addTriangles(texture, v, vertexCount, idx + start, pending * 3);
        pending = 0;
        drawCopy(texture, copy);
        i += 3;
        start = i + 3;
        rect = true;
      }
    }
    if (!rect) ++pending;
  }
  addTriangles(texture, v, vertexCount, idx + start, pending * 3);
}

void DrawBatch::addTriangles(SDL_Texture* texture, const SDL_Vertex* v, int vertexCount, const int* idx, int indexCount) {
  if (indexCount <= 0) return;
  if (texture != texture_) {
    flush();
    texture_ = texture;
  }
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), v, v + vertexCount);
  // A triangle with an index outside its mesh is dropped whole: a broken
  // mesh must not read past its vertices or shift the triangles after it.
  for (int i = 0; i + 2 < indexCount; i += 3) {
    int a = idx[i], b = idx[i + 1], c = idx[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
    indices_.push_back(base + a);
    indices_.push_back(base + b);
    indices_.push_back(base + c);
  }
}

void DrawBatch::drawCopy(SDL_Texture* texture, const RectCopy& c) {
  flush();
  ++drawCalls_;
  // Edges go to whole pixels from the edges themselves (not from the
  // position and the size apart), so the pieces of a sliced image meet
  // without a gap.
  const int x0 = static_cast<int>(std::lround(c.dst.x)), x1 = static_cast<int>(std::lround(c.dst.x + c.dst.w));
  const int y0 = static_cast<int>(std::lround(c.dst.y)), y1 = static_cast<int>(std::lround(c.dst.y + c.dst.h));
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
  if (!texture) {
    SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRect(renderer_, &dst);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  SDL_Rect src{static_cast<int>(std::lround(c.ua * tw)), static_cast<int>(std::lround(c.ta * th)), 0, 0};
  src.w = static_cast<int>(std::lround(c.ub * tw)) - src.x;
  src.h = static_cast<int>(std::lround(c.tb * th)) - src.y;
  if (src.w <= 0 || src.h <= 0) return;
  SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
  SDL_SetTextureAlphaMod(texture, c.color.a);
  SDL_RenderCopyEx(renderer_, texture, &src, &dst, c.angle, nullptr, static_cast<SDL_RendererFlip>(c.flip));
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

void DrawBatch::addQuad(SDL_Texture* texture, const SDL_Vertex v[4]) {
  static const int quad[6] = {0, 1, 2, 0, 2, 3};
  add(texture, v, 4, quad, 6);
}

void DrawBatch::flush() {
  if (!indices_.empty()) {
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine::sdl
