// Draws the world's sprite renderers as one camera sees them: sorted by
// sorting layer, then order in layer, then the order they were enabled; each
// placed by its object's local-to-world matrix (so rotation, scale and a
// 180-degree turn about Y, which mirrors, all come from the transform), with
// flips, colour and alpha, the grey material, and the sliced and tiled draw
// modes. A sprite whose picture is missing is drawn as a magenta stand-in.
//
// Particle systems sort among the sprites by their own sorting layer and
// order (after the sprites of the same layer and order); each particle is a
// square of its size, turned by its rotation, in its colour, showing the
// system's sprite or, without one, a soft round dot.
#pragma once

#include <vector>

#include <SDL.h>

#include "engine/core/Math.hpp"
#include "engine/sdl/ViewProjection.hpp"

#include "engine/anim/ParticleSystem.hpp"

namespace engine {
class Camera;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace engine::sdl {

class DrawBatch;
class TextureCache;

// What a missing picture looks like, in the world and on the canvas.
inline constexpr SDL_Color kStandInColor{255, 0, 255, 255};

// Adds a rectangle (local x0, y0 to x1, y1) with texture coordinates
// (u0, v0 to u1, v1; v upwards, as sprites and UI meshes give them).
void addRect(DrawBatch& batch, SDL_Texture* texture, const Affine2x4& toTarget, float x0, float y0, float x1, float y1,
             float u0, float v0, float u1, float v1, SDL_Color color);

class SpriteDrawer {
 public:
  SpriteDrawer(TextureCache& textures, DrawBatch& batch) : textures_(textures), batch_(batch) {}
  ~SpriteDrawer();
  SpriteDrawer(const SpriteDrawer&) = delete;
  SpriteDrawer& operator=(const SpriteDrawer&) = delete;

  void draw(const Camera& camera, const ViewProjection& view);
  // Sprites drawn by the last draw (after culling), and particles.
  int lastDrawn() const { return drawn_; }
  int lastParticles() const { return particlesDrawn_; }

 private:
  struct Item {
    int layer, order, kind;  // kind 0: sprite, 1: particles
    size_t index;            // in the list of its kind, in enable order
    const SpriteRenderer* sprite;
    const ParticleSystem* particles;
  };
  void drawOne(const SpriteRenderer& r, const ViewProjection& view);
  void drawParticles(const ParticleSystem& p, const ViewProjection& view);
  SDL_Texture* dotTexture();
  void drawSliced(SDL_Texture* tex, const Sprite& s, const Affine2x4& m, Rect local, Rect uv, SDL_Color c, bool flipX,
                  bool flipY);
  void drawTiled(SDL_Texture* tex, const Sprite& s, const Affine2x4& m, Rect local, Rect uv, SDL_Color c, bool flipX,
                 bool flipY);

  TextureCache& textures_;
  DrawBatch& batch_;
  std::vector<Item> sorted_;
  std::vector<ParticleView> particleViews_;
  SDL_Texture* dot_ = nullptr;
  bool dotFailed_ = false;
  int drawn_ = 0;
  int particlesDrawn_ = 0;
};

}  // namespace engine::sdl
