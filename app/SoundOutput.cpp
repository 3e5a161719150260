/*
 * Mixes a run's sound one game frame at a time and hands the same block to a WAV file, a sound
 * device or both. The constructor opens the outputs and tells the shared Audio whether there is
 * one; afterFrame() does nothing without it. finish() closes the file and writes the cues. A file
 * that fails clears ok_, a device that fails does not.
 */
#include "app/SoundOutput.hpp"

#include <fstream>

#include "engine/audio/Audio.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/Log.hpp"
#include "engine/sdl/AudioDevice.hpp"

namespace app {

SoundOutput::SoundOutput(const Options& o, bool window) : wavPath_(o.audioOut), cuesPath_(o.audioCues) {
  engine::Audio& audio = engine::Audio::current();
  if (!wavPath_.empty()) {
    std::string error;
    wav_ = std::make_unique<engine::WavWriter>();
    if (!wav_->open(wavPath_, error)) {
      engine::Log::error("grendivar: " + error);
      ok_ = false;
    }
  }
  if (window && !o.noSound) {
    std::string error;
    device_ = engine::sdl::AudioDevice::open(error);
    if (!device_) engine::Log::warning("grendivar: no sound: " + error);
  }
  audio.setOutputActive(writing() || device_ != nullptr);
}

SoundOutput::~SoundOutput() { finish(); }

// After a failed open wav_ is still set, so the pointer alone does not tell.
bool SoundOutput::writing() const { return wav_ && wav_->isOpen(); }

void SoundOutput::afterFrame(double seconds) {
  engine::Audio& audio = engine::Audio::current();
  if (!audio.outputActive()) return;
  size_t due = audio.framesFor(seconds);
  // The file keeps exactly the frames the game's time made; the device may
  // need a few more or fewer to stay ahead of its own clock.
  const size_t frames = device_ && !writing() ? device_->framesToRender(due) : due;
  audio.render(block_, frames);
  if (writing()) wav_->write(block_.data(), frames);
  if (device_) device_->push(block_.data(), frames);
}

bool SoundOutput::finish() {
  // The destructor calls this too; after an explicit finish() it just gets the stored result.
  if (finished_) return ok_;
  finished_ = true;
  if (writing()) {
    const double seconds = static_cast<double>(wav_->frames()) / engine::kAudioRate;
    if (wav_->close()) {
      engine::Log::info("grendivar: wrote " + wavPath_ + " (" + std::to_string(seconds) + " s of sound)");
    } else {
      engine::Log::error("grendivar: writing " + wavPath_ + " failed");
      ok_ = false;
    }
  }
  if (!cuesPath_.empty()) {
    std::ofstream out(cuesPath_);
    for (const engine::Audio::Cue& c : engine::Audio::current().cues()) out << c.frame << ' ' << c.path << '\n';
    // One test after the writes also catches a file that never opened.
    if (!out) {
      engine::Log::error("grendivar: cannot write " + cuesPath_);
      ok_ = false;
    }
  }
  device_.reset();
  return ok_;
}

}  // namespace app
