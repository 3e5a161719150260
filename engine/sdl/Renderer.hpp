// Draws the current world into an SDL renderer's target, the window's or an
// off-screen one: first every world camera in increasing depth (each clears
// to its background colour when it says so, then draws the sprites and
// particles it sees),
// then the debug shapes when they are on (Gizmos.hpp), then every canvas on
// top in its sort order. Screenshots asked for during a
// frame are written after it is drawn.
//
// A renderer also makes text layout use the real fonts (TtfFontMetrics)
// while it lives: in the world current when it is made, and in any later
// world from the first frame it draws there.
//
// One Renderer per SDL renderer; destroy it before the SDL renderer (it
// destroys its textures).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/platform/ScreenCapture.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
class Camera;
}

namespace engine::sdl {

class CanvasDrawer;
class DrawBatch;
class FontLibrary;
class GlyphAtlas;
class SpriteDrawer;
class TextureCache;
class TtfFontMetrics;

class Renderer : public ScreenCaptureBackend {
 public:
  explicit Renderer(SDL_Renderer* renderer);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the current world. The target's size is the renderer's output size.
  void renderFrame();
  // Writes the screenshots queued during the frame; call it after
  // renderFrame and before presenting (a presented frame cannot be read back).
  void finishFrame();
  bool hasPendingCaptures() const { return !pendingShots_.empty(); }

  // What the target shows now, as a new RGBA surface (the caller frees it),
  // or null. PNG files of it, with the parent folder required to exist; a
  // failed write is logged, removed and, with `error`, explained there.
  SDL_Surface* readPixels() const;
  bool savePng(const std::string& path, std::string* error = nullptr) const;
  // The same as a copy that needs no SDL to read (tests look at pixels).
  struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
    const uint8_t* at(int x, int row) const { return rgba.data() + (static_cast<size_t>(row) * width + x) * 4; }
  };
  Picture readPicture() const;

  int outputWidth() const;
  int outputHeight() const;

  struct FrameStats {
    int cameras = 0;
    int sprites = 0;    // drawn after culling
    int particles = 0;
    int graphics = 0;   // UI elements drawn
    int gizmos = 0;     // debug shapes drawn (engine/core/Gizmos.hpp)
    int drawCalls = 0;
  };
  const FrameStats& lastFrame() const { return stats_; }

  // ScreenCaptureBackend: the game's screenshot tools.
  void captureScreen(const std::string& path, CaptureDone done) override;
  bool captureCamera(const Camera& camera, Rect rect, const std::string& path) override;

  // Cameras that draw sprites, in the order they draw.
  static std::vector<Camera*> worldCameras();

  SDL_Renderer* sdlRenderer() const { return sdl_; }
  // Upright rectangles as copies instead of triangles (DrawBatch.hpp); on by
  // itself for the software renderer.
  void setCopiesRectangles(bool on);
  TextureCache& textures() { return *textures_; }
  FontLibrary& fonts() { return *fonts_; }

 private:
  // Text layout in the current world measures with this renderer's fonts.
  void attachToCurrentWorld();
  void drawWorld(int width, int height);

  SDL_Renderer* sdl_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<DrawBatch> batch_;
  std::unique_ptr<SpriteDrawer> sprites_;
  std::shared_ptr<FontLibrary> fonts_;
  std::shared_ptr<TtfFontMetrics> metrics_;
  std::unique_ptr<GlyphAtlas> glyphs_;
  std::unique_ptr<CanvasDrawer> canvases_;
  struct PendingShot {
    std::string path;
    CaptureDone done;
  };
  std::vector<PendingShot> pendingShots_;
  FrameStats stats_;
  uint64_t world_ = 0;  // the World::id() text layout was last given the fonts in
};

}  // namespace engine::sdl
