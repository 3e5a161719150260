// The game's window: resizable, landscape (2:1 by default, like a phone held
// sideways), high-DPI aware, with a vsynced renderer. Its drawable size in
// pixels is the engine's screen size; the game lays its UI out again when
// that changes.
//
// SDL quietly falls back to an off-screen video driver when no display can be
// reached, and a window would then appear to work while nobody can see it.
// open() refuses such drivers and says why.
#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine::sdl {

struct WindowOptions {
  std::string title = "Grendivar";
  int width = 1280;  // window size in screen points
  int height = 640;
  bool fullscreen = false;
  bool vsync = true;
};

class Window {
 public:
  // Null, with the reason in `error`, when SDL video cannot start, the only
  // video driver is an off-screen one, or no window or renderer can be made.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The drivers that show nothing on any screen.
  static bool isOffscreenDriver(const std::string& driver);

  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  const std::string& videoDriver() const { return driver_; }
  const std::string& rendererName() const { return rendererName_; }
  bool vsync() const { return vsync_; }

  // Shows the PNG at `file` as the window's icon; false (logged) when it
  // cannot be read. (The game sets it after its first frame: no frame
  // waits for the icon's decoding.)
  bool setIcon(const std::string& file);
  // Between desktop fullscreen and the window (F11).
  void toggleFullscreen();
  bool isFullscreen() const;
  // Drawable pixels per window point (2 on a high-DPI screen).
  float pixelsPerPointX() const;
  float pixelsPerPointY() const;
  // Sets engine::Screen to the drawable size and the display's DPI; true when
  // the size changed.
  bool syncScreen();
  void present();

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string driver_;
  std::string rendererName_;
  bool vsync_ = false;
  bool videoStarted_ = false;
};

}  // namespace engine::sdl
