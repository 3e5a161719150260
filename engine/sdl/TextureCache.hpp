// GPU textures for the content's Texture2D assets, made on first draw with
// SDL2_image from Texture2D::file() and kept in Texture2D::renderData. With a
// PictureDecoder, a picture it decoded ahead is used instead of decoding.
//
// Besides the texture as drawn, two variants are made when first asked for:
// a grey one (the grey material desaturates, keeping alpha) and a white
// silhouette (the colour effect adds its colour through it; it blends by
// adding). A file that
// cannot be decoded is reported once and drawn as the stand-in.
#pragma once

#include <cstdint>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {
class Texture2D;
}

namespace engine::sdl {

enum class TextureVariant { Normal, Grey, Silhouette };

class PictureDecoder;

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null when the texture has no file or it cannot be read.
  SDL_Texture* get(const Texture2D& texture, TextureVariant variant = TextureVariant::Normal);
  // A texture of a decoded surface (RGBA) owned by the caller; variants apply.
  SDL_Texture* fromSurface(SDL_Surface* rgba, TextureVariant variant) const;

  // Pictures decoded ahead are taken from `decoder` (which outlives the
  // cache, or is unset first); null decodes every picture here.
  void setDecoder(PictureDecoder* decoder) { decoder_ = decoder; }

  // Textures made by this cache so far (all variants).
  int textureCount() const { return count_; }

 private:
  SDL_Renderer* renderer_;
  uint64_t id_;
  PictureDecoder* decoder_ = nullptr;
  int count_ = 0;
};

}  // namespace engine::sdl
