// Collects triangles that share a texture and a clip rectangle and hands
// them to SDL_RenderGeometry in one call: most sprites of a level come from
// a few textures, so a frame is a handful of calls instead of one per sprite.
//
// SDL's software renderer fills triangles pixel by pixel, many times slower
// than it copies rectangles. For it (headless runs, the benchmarks), two
// triangles that make an upright rectangle of one colour with a texture
// rectangle on it (mirrored or not) are drawn as a copy (or a fill) instead;
// the picture is the same. Turned rectangles stay triangles: the software
// renderer turns copies even more slowly.
#pragma once

#include <vector>

#include <SDL.h>

namespace engine::sdl {

struct RectCopy;

class DrawBatch {
 public:
  explicit DrawBatch(SDL_Renderer* renderer);

  // Null clips nothing. Flushes when the clip changes.
  void setClip(const SDL_Rect* clip);
  // Null texture: untextured triangles in their vertex colours.
  void add(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
  // Two triangles: v[0] v[1] v[2], v[0] v[2] v[3].
  void addQuad(SDL_Texture* texture, const SDL_Vertex v[4]);
  void flush();

  int drawCalls() const { return drawCalls_; }
  bool copiesRectangles() const { return copyRects_; }
  // On by itself for the software renderer; tests compare both ways.
  void setCopiesRectangles(bool on) { copyRects_ = on; }
  void resetCounters() { drawCalls_ = 0; }

 private:
  void addTriangles(SDL_Texture* texture, const SDL_Vertex* v, int vertexCount, const int* idx, int indexCount);
  void drawCopy(SDL_Texture* texture, const RectCopy& copy);

  SDL_Renderer* renderer_;
  bool copyRects_ = false;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  bool clipping_ = false;
  SDL_Rect clip_{};
  int drawCalls_ = 0;
};

// 0..1 floats to SDL's bytes, rounded and clamped.
inline Uint8 toByte(float v) {
  float c = v < 0 ? 0 : (v > 1 ? 1 : v);
  return static_cast<Uint8>(c * 255.0f + 0.5f);
}

}  // namespace engine::sdl
