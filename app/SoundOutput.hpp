// Where a run's sound goes: the window's device, a WAV file (--audio-out),
// both or neither, and the cue log (--audio-cues). The loops call
// afterFrame() after every stepped frame with the real time it stood for;
// the sound of that frame is mixed then, so a frame's sounds start on its
// first sample (frame N at N/60 s in the WAV).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Options.hpp"

namespace engine {
class WavWriter;
}
namespace engine::sdl {
class AudioDevice;
}

namespace app {

class SoundOutput {
 public:
  // `window`: open the sound device too (unless --no-sound). A device that
  // cannot open is one log line; the run goes on silent.
  SoundOutput(const Options& options, bool window);
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // False when --audio-out was asked for and the file cannot be made.
  bool ok() const { return ok_; }
  void afterFrame(double seconds);
  // Closes the WAV and writes the cue log; false when either failed.
  bool finish();

 private:
  bool writing() const;

  std::string wavPath_, cuesPath_;
  std::unique_ptr<engine::WavWriter> wav_;  // null without --audio-out
  std::unique_ptr<engine::sdl::AudioDevice> device_;
  std::vector<float> block_;
  bool ok_ = true;
  bool finished_ = false;
};

}  // namespace app
