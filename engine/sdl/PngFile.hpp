// PNG pictures into and out of SDL surfaces: the game's art, the window's
// icon, screenshots. The game reads no other picture format, so the desktop
// build does this with libpng alone: SDL_image would bring the JPEG, TIFF
// and WebP libraries (and theirs) into every start of the program, headless
// replays included, for nothing. The browser build keeps SDL_image, which
// its libraries are built with (stb's decoder, no libpng).
#pragma once

#include <string>

struct SDL_Surface;

namespace engine::sdl {

// The picture in `file` as an RGBA32 surface (8 bits a channel, the file's
// own values: no gamma applied), or nullptr with the reason in `error`.
// Every kind of PNG is read: palettes, grey, 16 bits a channel (cut to 8),
// transparency chunks (as alpha), interlaced.
SDL_Surface* loadPng(const std::string& file, std::string& error);

// Writes `surface` (any format; RGBA kept) to `file` as an RGBA PNG. False
// with the reason in `error`; a file that could not be written whole may be
// left behind (callers remove it).
bool savePng(SDL_Surface* surface, const std::string& file, std::string& error);

}  // namespace engine::sdl
