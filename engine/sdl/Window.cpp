/*
 * Opens the SDL window and its renderer, and keeps the engine's Screen in step with the drawable
 * size. open() builds in stages, video, driver check, window, renderer, and a failure at any stage
 * returns null while the half-built Window's destructor undoes what was done. Afterwards
 * syncScreen() reports size changes and present() shows what was drawn.
 */
#include "engine/sdl/Window.hpp"

#include <SDL.h>

#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/sdl/PngFile.hpp"

namespace engine::sdl {

bool Window::isOffscreenDriver(const std::string& driver) {
  // An empty name is what open() stores when SDL reports no driver, and it is refused as well.
  return driver.empty() || driver == "offscreen" || driver == "dummy";
}

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
  std::unique_ptr<Window> w(new Window());
  // Must come before the window is made: with this hint at 1, SDL would ignore the high-DPI flag
  // requested below.
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // Touch and mouse stay apart: the input layer decides whether a mouse acts as a touch.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display can be reached (") + SDL_GetError() + "); run with --headless to play without a window";
    return nullptr;
  }
  // Set only after SDL started, so the destructor's quit always pairs with a successful init.
  w->videoStarted_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  w->driver_ = driver ? driver : "";
  if (isOffscreenDriver(w->driver_)) {
    error = "no display can be reached: SDL chose the '" + w->driver_ +
            "' video driver, which shows nothing on screen; run with --headless to play without a window";
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!w->window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 320, 160);
  // Vsync is only a request, and the software fallback below doesn't make it; vsync_ is read back
  // from the renderer for what was really granted.
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, rflags);
  if (!w->renderer_) {
    Log::warning(std::string("Window: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!w->renderer_) {
    error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w->renderer_, &info);
  w->rendererName_ = info.name ? info.name : "";
  w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
  w->syncScreen();
  Log::info("Window: " + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) +
            " pixels, video driver " + w->driver_ + ", renderer " + w->rendererName_ + (w->vsync_ ? ", vsync" : ""));
  return w;
}

Window::~Window() {
  // The order matters: the renderer draws into the window, and both need video still running.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::setIcon(const std::string& file) {
  std::string why;
  SDL_Surface* icon = loadPng(file, why);
  if (!icon) {
    Log::warning("Window: no icon from " + file + ": " + why);
    return false;
  }
  SDL_SetWindowIcon(window_, icon);
  // SDL keeps its own copy of the icon, so the surface is ours to free.
  SDL_FreeSurface(icon);
  return true;
}

void Window::toggleFullscreen() {
  bool full = isFullscreen();
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The desktop flag includes SDL's plain fullscreen bit, so either kind of fullscreen gives true.
bool Window::isFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

float Window::pixelsPerPointX() const {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  // A drawable 2560 wide in a window 1280 points wide gives 2. A width of zero gives 1 instead of
  // a division by zero.
  return ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

float Window::pixelsPerPointY() const {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  return wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
}

bool Window::syncScreen() {
  int pw = 0, ph = 0;
  // With no usable size the Screen keeps its last values, so the game never lays out for an empty
  // area.
  if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0 || pw <= 0 || ph <= 0) return false;
  float ddpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
    Screen::setDpi(ddpi * pixelsPerPointX());
  // The DPI has been updated by now even if the size is unchanged; the result speaks of the size
  // alone.
  if (pw == Screen::width() && ph == Screen::height()) return false;
  Screen::setSize(pw, ph);
  return true;
}

void Window::present() { SDL_RenderPresent(renderer_); }

}  // namespace engine::sdl
