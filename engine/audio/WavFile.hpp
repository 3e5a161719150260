// 16-bit stereo PCM WAV files at the mixer's rate: the writer streams a run's
// mixed output to disk (the header's sizes are filled in when it closes);
// the reader gives tools and tests the samples back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // False, with the reason, when the file cannot be made.
  bool open(const std::string& path, std::string& error);
  // Appends interleaved stereo samples (-1..1; outside is clamped).
  void write(const float* samples, size_t frames);
  // Writes the sizes into the header and closes; false when a write failed.
  bool close();
  uint64_t frames() const { return frames_; }
  bool isOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  uint64_t frames_ = 0;
  bool failed_ = false;
  std::vector<int16_t> buffer_;
};

struct WavData {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1..1
};

// Reads a 16-bit PCM WAV file; false with the reason for anything else.
bool readWav(const std::string& path, WavData& out, std::string& error);

}  // namespace engine
