// Decodes PNG files into RGBA surfaces ahead of their first draw, on a thread
// of its own, so that the title's first frame after the splash does not wait
// for its pictures (engine/core/ScenePictures.hpp finds them).
// The texture cache asks it before decoding a file itself: a picture already
// decoded is handed over, one being decoded is waited for, and one not yet
// begun is left to the caller (and skipped here). Nothing of the world is
// touched off the main thread: the worker gets copies of the content roots
// and reads files only.
//
// The browser build has no threads: there the decoder decodes nothing ahead
// and every picture is decoded when first drawn, as before.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine::sdl {

class PictureDecoder {
 public:
  PictureDecoder();
  // Stops the worker after the file it is decoding and frees every surface
  // no one took.
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Queues the pictures of `scene` (found under `roots` by the worker);
  // scenes are served in the order asked.
  void decodeScene(std::vector<std::string> roots, const std::string& scene);
  // Queues picture files by full path.
  void decodeFiles(const std::vector<std::string>& files);
  // Returns when everything queued so far has been decoded (or skipped).
  void wait();

  // The decoded picture of `file` (SDL_PIXELFORMAT_RGBA32), the caller
  // owning it; null when it was not asked for, not begun, or not readable,
  // and the caller decodes it itself.
  SDL_Surface* take(const std::string& file);

  struct Counts {
    int decoded = 0;  // pictures decoded ahead
    int taken = 0;    // of those, handed to a caller
    int missed = 0;   // files the caller decoded itself (not asked for ahead, or not begun)
  };
  Counts counts() const;

  // The decoding as the worker does it: PNG file to RGBA surface, or null
  // with the reason in `error` when one is given.
  static SDL_Surface* decode(const std::string& file, std::string* error = nullptr);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine::sdl
