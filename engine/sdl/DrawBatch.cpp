#include "engine/sdl/DrawBatch.hpp"

namespace engine::sdl {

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
