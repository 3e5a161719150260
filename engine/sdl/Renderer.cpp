/*
 * Draws the current world into the SDL target on each renderFrame call and turns pictures into PNG
 * files. Drawing goes through one shared DrawBatch, which is flushed before a camera's clear or a
 * change of target so that the drawing order holds. captureScreen only queues a shot; finishFrame
 * reads the target back and writes the queue, so it has to follow renderFrame. captureCamera
 * instead draws one camera into a texture of its own at once. The id in world_ tells when the
 * world has changed and text layout needs this renderer's fonts again.
 */
#include "engine/sdl/Renderer.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include <SDL.h>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"
#include "engine/sdl/CanvasDrawer.hpp"
#include "engine/sdl/DrawBatch.hpp"
#include "engine/sdl/FontLibrary.hpp"
#include "engine/sdl/GizmoDrawer.hpp"
#include "engine/sdl/PngFile.hpp"
#include "engine/sdl/GlyphAtlas.hpp"
#include "engine/sdl/SpriteDrawer.hpp"
#include "engine/sdl/TextureCache.hpp"
#include "engine/sdl/TtfFontMetrics.hpp"
#include "engine/sdl/ViewProjection.hpp"

namespace engine::sdl {

Renderer::Renderer(SDL_Renderer* renderer)
    : sdl_(renderer),
      textures_(std::make_unique<TextureCache>(renderer)),
      batch_(std::make_unique<DrawBatch>(renderer)),
      sprites_(std::make_unique<SpriteDrawer>(*textures_, *batch_)),
      fonts_(std::make_shared<FontLibrary>()),
      metrics_(std::make_shared<TtfFontMetrics>(fonts_)),
      glyphs_(std::make_unique<GlyphAtlas>(renderer, *fonts_)),
      canvases_(std::make_unique<CanvasDrawer>(*textures_, *batch_, *fonts_, *glyphs_)) {
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  attachToCurrentWorld();
}

// Runs from the constructor, so text can be measured before the first frame, and again from
// renderFrame after a change of world.
void Renderer::attachToCurrentWorld() {
  world_ = World::current().id();
  TextLayout::setMetrics(metrics_);
  metrics_->followLocaleOfCurrentWorld();
}

// Withdraws only what is still its own: a renderer made later may have installed its metrics or
// itself as the backend, and clearing those would take them from the one in use.
Renderer::~Renderer() {
  if (ScreenCapture::backend() == this) ScreenCapture::setBackend(nullptr);
  if (&TextLayout::metrics() == metrics_.get()) TextLayout::setMetrics(nullptr);
}

void Renderer::setCopiesRectangles(bool on) { batch_->setCopiesRectangles(on); }

int Renderer::outputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  return w;
}

int Renderer::outputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  return h;
}

std::vector<Camera*> Renderer::worldCameras() {
  std::vector<Camera*> out;
  for (const auto& scene : World::current().scenes().scenes()) {
    for (const auto& root : scene->rootObjects()) {
      root->visit(false, [&](const GameObject& go) {
        for (Camera* c : go.getComponents<Camera>())
          if (c->isActiveAndEnabled() && c->drawsSprites) out.push_back(c);
        return true;
      });
    }
  }
  // A stable sort, so cameras of equal depth keep the order in which the scenes were walked.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

void Renderer::drawWorld(int w, int h) {
  std::vector<Camera*> cameras = worldCameras();
  stats_.cameras = static_cast<int>(cameras.size());
  for (Camera* cam : cameras) {
    if (cam->clearColor) {
      // Quads of earlier cameras may still wait in the batch; unflushed, they would be drawn after
      // the clear and show over this camera's background.
      batch_->flush();
      batch_->setClip(nullptr);
      Color bg = cam->backgroundColor;
      SDL_SetRenderDrawColor(sdl_, toByte(bg.r), toByte(bg.g), toByte(bg.b), 255);
      SDL_RenderClear(sdl_);
    }
    sprites_->draw(*cam, ViewProjection::forCamera(*cam, w, h));
    // SpriteDrawer counts afresh on each draw, so the numbers are added up here; a sprite seen by
    // two cameras counts twice.
    stats_.sprites += sprites_->lastDrawn();
    stats_.particles += sprites_->lastParticles();
  }
  // The debug drawing, when on, in the main camera's picture (the one the
  // player looks through), else the first camera's.
  if (!cameras.empty()) {
    const Camera* view = cameras.front();
    // There is no break: with several tagged cameras, the last one in drawing order wins.
    for (const Camera* cam : cameras)
      if (cam->gameObject().tag() == "MainCamera") view = cam;
    stats_.gizmos = drawGizmos(*batch_, ViewProjection::forCamera(*view, w, h));
  }
  batch_->flush();
}

void Renderer::renderFrame() {
  if (World::current().id() != world_) attachToCurrentWorld();
  // Has to come before drawWorld, which adds to the sprite and particle counts.
  stats_ = FrameStats{};
  batch_->resetCounters();
  const int w = outputWidth(), h = outputHeight();
  batch_->setClip(nullptr);
  // Black is what shows when no camera clears, for instance in a world without cameras.
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  drawWorld(w, h);
  stats_.graphics = canvases_->draw(w, h);
  batch_->flush();
  batch_->setClip(nullptr);
  stats_.drawCalls = batch_->drawCalls();
}

void Renderer::finishFrame() {
  std::vector<PendingShot> shots;
  // Emptying the queue first lets a done callback call captureScreen again: the new shot waits for
  // the next finishFrame and does not change the vector being walked.
  shots.swap(pendingShots_);
  for (PendingShot& shot : shots) {
    std::string error;
    const bool written = savePng(shot.path, &error);
    if (written) Log::info("Renderer: screenshot " + shot.path);
    if (shot.done) shot.done(written, error);
  }
}

SDL_Surface* Renderer::readPixels() const {
  const int w = outputWidth(), h = outputHeight();
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    Log::error(std::string("Renderer: cannot read the picture back: ") + SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

Renderer::Picture Renderer::readPicture() const {
  Picture out;
  SDL_Surface* s = readPixels();
  // A failed read gives a 0 x 0 picture with no bytes.
  if (!s) return out;
  out.width = s->w;
  out.height = s->h;
  out.rgba.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
  // Copied row by row, since the surface's pitch may be larger than width * 4 while the result is
  // packed.
  for (int row = 0; row < s->h; ++row)
    std::memcpy(out.rgba.data() + static_cast<size_t>(row) * s->w * 4, static_cast<const uint8_t*>(s->pixels) + row * s->pitch,
                static_cast<size_t>(s->w) * 4);
  SDL_FreeSurface(s);
  return out;
}

bool Renderer::savePng(const std::string& path, std::string* error) const {
  SDL_Surface* s = readPixels();
  if (!s) {
    if (error) *error = "the picture could not be read back";
    return false;
  }
  struct stat before {};
  // Noted before writing, because a failed write may only delete a file that was not there before.
  // errno is cleared after this call, as stat sets it for a path that does not exist yet.
  const bool existed = ::stat(path.c_str(), &before) == 0;
  errno = 0;
  std::string written;
  bool ok = sdl::savePng(s, path, written);
  if (!ok) {
    // The OS's reason says more than "cannot open" (a read-only folder, a full disk).
    const int why = errno;
    // When errno is still 0, the message from sdl::savePng serves as the reason.
    std::string reason = why ? std::strerror(why) : written;
    Log::error("Renderer: cannot write " + path + ": " + reason);
    if (!existed) std::remove(path.c_str());  // a half-written picture is no picture
    if (error) *error = reason;
  }
  SDL_FreeSurface(s);
  return ok;
}

void Renderer::captureScreen(const std::string& path, CaptureDone done) {
  pendingShots_.push_back({path, std::move(done)});
}

bool Renderer::captureCamera(const Camera& camera, Rect rect, const std::string& path) {
  // The casts drop fractions, so a width of 0.9 becomes 0 and is refused below.
  const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    Log::error("Renderer: cannot capture an image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels");
    return false;
  }
  // Queued quads belong to the present target and must be drawn before it is switched.
  batch_->flush();
  SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
  SDL_Texture* target = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target || SDL_SetRenderTarget(sdl_, target) != 0) {
    Log::error(std::string("Renderer: cannot draw off screen: ") + SDL_GetError());
    if (target) SDL_DestroyTexture(target);
    return false;
  }
  batch_->setClip(nullptr);
  Color bg = camera.clearColor ? camera.backgroundColor : Color::clear();
  SDL_SetRenderDrawColor(sdl_, toByte(bg.r), toByte(bg.g), toByte(bg.b), toByte(bg.a));
  SDL_RenderClear(sdl_);
  sprites_->draw(camera, ViewProjection::forCamera(camera, w, h));
  // The read below takes its pixels from the bound target, so the camera's quads must have been
  // drawn by then.
  batch_->flush();

  // The capture rectangle's origin is its lower-left corner, in the w x h
  // picture; what lies outside the picture reads as transparent.
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = out != nullptr;
  if (ok) {
    SDL_FillRect(out, nullptr, 0);
    // SDL counts rows from the top, so y is turned over. For a 200 x 100 capture at (10, 20), want
    // is {10, -20, 200, 100} and read becomes {10, 0, 190, 80}. It is stored from row 20, column 0
    // of out, which leaves the top 20 rows and the right 10 columns transparent.
    SDL_Rect want{static_cast<int>(rect.x), h - static_cast<int>(rect.y) - h, w, h};
    SDL_Rect whole{0, 0, w, h}, read{};
    // Without any overlap nothing is read and ok stays true, so a fully transparent picture is
    // saved.
    if (SDL_IntersectRect(&want, &whole, &read)) {
      auto* dst = static_cast<Uint8*>(out->pixels) + (read.y - want.y) * out->pitch + (read.x - want.x) * 4;
      ok = SDL_RenderReadPixels(sdl_, &read, SDL_PIXELFORMAT_RGBA32, dst, out->pitch) == 0;
    }
  }
  // Reached after a failed read too; otherwise later drawing would still go to the off-screen
  // texture.
  SDL_SetRenderTarget(sdl_, previous);
  SDL_DestroyTexture(target);
  std::string why = SDL_GetError();
  if (ok) ok = sdl::savePng(out, path, why);
  if (!ok) Log::error("Renderer: cannot write " + path + ": " + why);
  if (out) SDL_FreeSurface(out);
  return ok;
}

}  // namespace engine::sdl
