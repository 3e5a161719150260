#include "engine/audio/MusicPackage.hpp"

#include <string>

#include "engine/core/Log.hpp"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace engine {

namespace {
MusicPackage::State packageState = MusicPackage::State::Coming;
int reportCount = 0;

std::string whyLost(int status) {
  if (status == 0) return "no answer from the server";
  if (status < 0) return "it came but could not be unpacked";
  return "HTTP " + std::to_string(status);
}
}  // namespace

MusicPackage::State MusicPackage::state() { return packageState; }

int MusicPackage::reports() { return reportCount; }

void MusicPackage::report(int status) {
  ++reportCount;
  if (status == 200) {
    packageState = State::Arrived;
    Log::info("Audio: the music package has arrived");
  } else {
    packageState = State::Lost;
    Log::warning("Audio: the music package did not arrive (" + whyLost(status) + "); the game goes on without music");
  }
}

void MusicPackage::reset() {
  packageState = State::Coming;
  reportCount = 0;
}

}  // namespace engine

#if defined(__EMSCRIPTEN__)
// The page's call (app/web/pre.js). Kept and exported from here: the audio
// uses this file, so the linker always takes it in.
extern "C" EMSCRIPTEN_KEEPALIVE void grendivar_music_package(int status) { engine::MusicPackage::report(status); }
#endif
