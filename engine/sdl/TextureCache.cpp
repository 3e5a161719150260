#include "engine/sdl/TextureCache.hpp"

#include <deque>
#include <set>

#include <SDL.h>

#include "engine/core/Asset.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/sdl/PictureDecoder.hpp"

namespace engine::sdl {

namespace {

// Texture2D::renderData points at a slot. Slots live as long as the process
// (a Texture2D may outlive any renderer, and a renderer any Texture2D that a
// test's cache clearing frees), and say which cache filled them: a slot of a
// cache that is gone is filled again by the next one.
struct TextureSlot {
  uint64_t owner = 0;
  bool failed = false;
  SDL_Surface* surface = nullptr;  // the decoded pixels, kept for the variants
  SDL_Texture* textures[3] = {nullptr, nullptr, nullptr};
};

// Numbers caches; only counts up, so a slot can tell a cache that is gone.
uint64_t nextCacheId = 1;

// Never destroyed, so the slots stay reachable until the process ends.
std::deque<TextureSlot*>& slotsInUse() {
  static auto* slots = new std::deque<TextureSlot*>();
  return *slots;
}

struct ReportedFiles : WorldService {
  explicit ReportedFiles(World&) {}
  std::set<std::string> files;
};
std::set<std::string>& reportedFiles() { return World::current().service<ReportedFiles>().files; }

void desaturate(SDL_Surface* s) {
  auto* px = static_cast<Uint8*>(s->pixels);
  for (int y = 0; y < s->h; ++y) {
    Uint8* row = px + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      Uint8* p = row + x * 4;  // SDL_PIXELFORMAT_RGBA32: bytes r, g, b, a
      int l = (p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8;
      p[0] = p[1] = p[2] = static_cast<Uint8>(l);
    }
  }
}

void whiten(SDL_Surface* s) {
  auto* px = static_cast<Uint8*>(s->pixels);
  for (int y = 0; y < s->h; ++y) {
    Uint8* row = px + y * s->pitch;
    for (int x = 0; x < s->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
  }
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer), id_(nextCacheId++) {}

TextureCache::~TextureCache() {
  for (TextureSlot* s : slotsInUse()) {
    if (s->owner != id_) continue;
    for (SDL_Texture*& t : s->textures) {
      if (t) SDL_DestroyTexture(t);
      t = nullptr;
    }
    if (s->surface) SDL_FreeSurface(s->surface);
    s->surface = nullptr;
    s->owner = 0;
    s->failed = false;
  }
}

namespace {
TextureSlot& slotFor(const Texture2D& texture, uint64_t cacheId, PictureDecoder* decoder) {
  auto* slot = static_cast<TextureSlot*>(texture.renderData);
  if (!slot) {
    slot = new TextureSlot();  // lives for the process, see TextureSlot
    slotsInUse().push_back(slot);
    texture.renderData = slot;
  }
  if (slot->owner != cacheId) {
    // Filled by a cache that is gone (its textures were destroyed with it).
    *slot = TextureSlot();
    slot->owner = cacheId;
    if (texture.file().empty()) {
      slot->failed = true;
      return *slot;
    }
    slot->surface = decoder ? decoder->take(texture.file()) : nullptr;
    std::string why;
    if (!slot->surface) slot->surface = PictureDecoder::decode(texture.file(), &why);
    if (!slot->surface) {
      slot->failed = true;
      if (reportedFiles().insert(texture.file()).second)
        Log::error("Renderer: cannot read the picture '" + texture.file() + "': " + why);
    }
  }
  return *slot;
}
}  // namespace

SDL_Texture* TextureCache::fromSurface(SDL_Surface* rgba, TextureVariant variant) const {
  SDL_Surface* pixels = rgba;
  if (variant != TextureVariant::Normal) {
    pixels = SDL_DuplicateSurface(rgba);
    if (!pixels) return nullptr;
    if (variant == TextureVariant::Grey) desaturate(pixels);
    else whiten(pixels);
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, pixels);
  if (pixels != rgba) SDL_FreeSurface(pixels);
  if (!t) return nullptr;
  // The silhouette only ever adds the colour effect's colour over the image.
  SDL_SetTextureBlendMode(t, variant == TextureVariant::Silhouette ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

SDL_Texture* TextureCache::get(const Texture2D& texture, TextureVariant variant) {
  TextureSlot& slot = slotFor(texture, id_, decoder_);
  if (slot.failed) return nullptr;
  SDL_Texture*& t = slot.textures[static_cast<int>(variant)];
  if (!t) {
    t = fromSurface(slot.surface, variant);
    if (!t) {
      slot.failed = true;
      Log::error("Renderer: cannot make a texture of '" + texture.file() + "': " + SDL_GetError());
      return nullptr;
    }
    ++count_;
  }
  return t;
}

}  // namespace engine::sdl
