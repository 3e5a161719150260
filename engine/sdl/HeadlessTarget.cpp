#include "engine/sdl/HeadlessTarget.hpp"

#include <SDL.h>

#include "engine/core/Log.hpp"

namespace engine::sdl {

std::unique_ptr<HeadlessTarget> HeadlessTarget::create(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    Log::error("Renderer: an off-screen target of " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels is not possible");
    return nullptr;
  }
  std::unique_ptr<HeadlessTarget> t(new HeadlessTarget());
  // SDL would clear a surface it allocates itself, writing every page of
  // it (3.3 MB at 1280 x 640) in runs that never draw; calloc's zeroes of
  // that size are the system's untouched pages.
  const int pitch = width * 4;
  t->pixels_.reset(std::calloc(static_cast<size_t>(pitch), static_cast<size_t>(height)));
  if (t->pixels_)
    t->surface_ = SDL_CreateRGBSurfaceWithFormatFrom(t->pixels_.get(), width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
  if (!t->surface_) {
    Log::error(std::string("Renderer: cannot make an off-screen picture: ") + SDL_GetError());
    return nullptr;
  }
  t->renderer_ = SDL_CreateSoftwareRenderer(t->surface_);
  if (!t->renderer_) {
    Log::error(std::string("Renderer: cannot make the software renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(t->renderer_, SDL_BLENDMODE_BLEND);
  return t;
}

HeadlessTarget::~HeadlessTarget() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

int HeadlessTarget::width() const { return surface_ ? surface_->w : 0; }
int HeadlessTarget::height() const { return surface_ ? surface_->h : 0; }

}  // namespace engine::sdl
