#include "engine/sdl/PngFile.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#if defined(__EMSCRIPTEN__)
#include <SDL_image.h>
#else
#include <png.h>

#include <csetjmp>
#include <cstdlib>
#endif

namespace engine::sdl {

namespace {
// The file open, at its start, after the PNG signature; nullptr with the
// reason (the same words in both builds).
std::FILE* openPng(const std::string& file, std::string& error) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) {
    error = "cannot open " + file;
    return nullptr;
  }
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  unsigned char head[8];
  if (std::fread(head, 1, sizeof head, in) != sizeof head || std::memcmp(head, signature, sizeof head) != 0) {
    std::fclose(in);
    error = file + " is not a PNG file";
    return nullptr;
  }
  std::rewind(in);
  return in;
}
}  // namespace

#if defined(__EMSCRIPTEN__)

SDL_Surface* loadPng(const std::string& file, std::string& error) {
  std::FILE* in = openPng(file, error);
  if (!in) return nullptr;
  std::fclose(in);
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    error = IMG_GetError();
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) error = SDL_GetError();
  return rgba;
}

bool savePng(SDL_Surface* surface, const std::string& file, std::string& error) {
  if (!surface) {
    error = "no picture";
    return false;
  }
  if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
    std::fclose(out);
  } else {
    error = "cannot open " + file;
    return false;
  }
  if (IMG_SavePNG(surface, file.c_str()) == 0) return true;
  error = IMG_GetError();
  return false;
}

#else

namespace {
// libpng reports errors by a long jump out of its calls. The functions that
// hold the jump target own no C++ object with a destructor, so the jump
// skips none; what they allocate is freed by their callers.
struct PngJob {
  char message[200] = "";
  png_bytep* rows = nullptr;  // here, not in a local, so that it is still right after the jump
};

void onError(png_structp png, png_const_charp message) {
  auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
  std::snprintf(job->message, sizeof job->message, "%s", message);
  png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

// Decodes into `surface`, made here once the size is known. False with
// `job` filled; `surface` may then hold a surface to free.
bool readInto(std::FILE* in, SDL_Surface*& surface, PngJob& job) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, onError, onWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    std::free(job.rows);
    job.rows = nullptr;
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_init_io(png, in);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // Whatever the file holds becomes 8-bit RGBA: palettes and grey expanded,
  // transparency chunks to alpha, 16 bits cut, an opaque alpha added.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (w == 0 || h == 0 || w > 16384 || h > 16384 || png_get_rowbytes(png, info) != w * 4) {
    std::snprintf(job.message, sizeof job.message, "a picture of %ux%u pixels is not read",
                  static_cast<unsigned>(w), static_cast<unsigned>(h));
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, SDL_PIXELFORMAT_RGBA32);
  job.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
  if (!surface || !job.rows) {
    std::snprintf(job.message, sizeof job.message, "out of memory");
    std::free(job.rows);
    job.rows = nullptr;
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  for (png_uint_32 y = 0; y < h; ++y) job.rows[y] = static_cast<png_bytep>(surface->pixels) + y * surface->pitch;
  png_read_image(png, job.rows);
  png_read_end(png, nullptr);
  std::free(job.rows);
  job.rows = nullptr;
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool writeFrom(std::FILE* out, SDL_Surface* rgba, PngJob& job) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, onError, onWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rgba->w), static_cast<png_uint_32>(rgba->h), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < rgba->h; ++y) png_write_row(png, static_cast<png_const_bytep>(rgba->pixels) + y * rgba->pitch);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

SDL_Surface* loadPng(const std::string& file, std::string& error) {
  std::FILE* in = openPng(file, error);
  if (!in) return nullptr;
  SDL_Surface* surface = nullptr;
  PngJob job;
  const bool ok = readInto(in, surface, job);
  std::fclose(in);
  if (ok) return surface;
  if (surface) SDL_FreeSurface(surface);
  error = job.message[0] ? job.message : "the PNG file cannot be read";
  return nullptr;
}

bool savePng(SDL_Surface* surface, const std::string& file, std::string& error) {
  if (!surface) {
    error = "no picture";
    return false;
  }
  SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    error = SDL_GetError();
    return false;
  }
  std::FILE* out = std::fopen(file.c_str(), "wb");
  bool ok = out != nullptr;
  PngJob job;
  if (ok) {
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    ok = writeFrom(out, rgba, job);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    // A full disk shows at the close as often as at a write.
    if (std::fclose(out) != 0) ok = false;
  }
  if (rgba != surface) SDL_FreeSurface(rgba);
  if (!ok) error = out == nullptr ? "cannot open " + file : (job.message[0] ? job.message : "cannot write " + file);
  return ok;
}

#endif

}  // namespace engine::sdl
