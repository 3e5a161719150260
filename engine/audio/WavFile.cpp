/*
 * Turns float samples into little-endian 16-bit PCM WAV files and back. WavWriter starts a file
 * with a header whose data size is zero, converts and appends blocks while counting frames, and
 * rewrites the header from that count on closing, so the sizes are right only after close(). A
 * failed write is remembered in failed_ and reported by close(). readWav loads the whole file,
 * then walks its chunks until it meets the samples.
 */
#include "engine/audio/WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>

#include "engine/audio/AudioClip.hpp"

namespace engine {

namespace {
void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
uint32_t get32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The 44-byte header of a canonical PCM WAV holding `dataBytes` bytes.
void header(unsigned char* h, uint32_t dataBytes) {
  std::memcpy(h, "RIFF", 4);
  put32(h + 4, 36 + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, 1);
  put16(h + 22, kAudioChannels);
  put32(h + 24, kAudioRate);
  put32(h + 28, kAudioRate * kAudioChannels * 2);
  put16(h + 32, kAudioChannels * 2);
  put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, dataBytes);
}
}  // namespace

WavWriter::~WavWriter() { close(); }

bool WavWriter::open(const std::string& path, std::string& error) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  unsigned char h[44];
  header(h, 0);
  failed_ = std::fwrite(h, 1, sizeof h, file_) != sizeof h;
  frames_ = 0;
  return true;
}

void WavWriter::write(const float* samples, size_t frames) {
  if (!file_) return;
  const size_t n = frames * kAudioChannels;
  buffer_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // NaN and infinities become silence; clamping alone would let NaN through to lround.
    const float s = std::clamp(std::isfinite(samples[i]) ? samples[i] : 0.0f, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767. readWav
    // divides by 32768, so a full-scale 1 comes back as about 0.99997.
    const int16_t v = static_cast<int16_t>(std::lround(s * 32767.0f));
    // Little-endian on disk whatever the machine.
    unsigned char b[2];
    put16(b, static_cast<uint16_t>(v));
    std::memcpy(&buffer_[i], b, 2);
  }
  if (std::fwrite(buffer_.data(), sizeof(int16_t), n, file_) != n) failed_ = true;
  frames_ += frames;
}

bool WavWriter::close() {
  // A repeated close, such as the destructor's after an explicit one, touches no file and gives
  // the last result again.
  if (!file_) return !failed_;
  const uint64_t bytes = frames_ * kAudioChannels * 2;
  unsigned char h[44];
  // The RIFF size is 36 more than the data size, so 0xFFFFFFDB is the largest data size for which
  // that sum still fits in 32 bits.
  header(h, bytes > 0xFFFFFFDBu ? 0xFFFFFFDBu : static_cast<uint32_t>(bytes));
  if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h, 1, sizeof h, file_) != sizeof h) failed_ = true;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

bool readWav(const std::string& path, WavData& out, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = "cannot read " + path;
    return false;
  }
  std::vector<unsigned char> bytes;
  unsigned char chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(f);
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = path + " is not a WAV file";
    return false;
  }
  size_t at = 12;
  bool haveFormat = false;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = get32(&bytes[at + 4]);
    const size_t body = at + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap, as adding
    // size to body could where size_t has 32 bits.
    if (size > bytes.size() - body) {
      error = path + ": a chunk runs past the end of the file";
      return false;
    }
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
      if (get16(&bytes[body]) != 1 || get16(&bytes[body + 14]) != 16) {
        error = path + " is not 16-bit PCM";
        return false;
      }
      out.channels = get16(&bytes[body + 2]);
      out.rate = static_cast<int>(get32(&bytes[body + 4]));
      haveFormat = out.channels > 0;
    } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
      if (!haveFormat) {
        error = path + ": the samples come before their format";
        return false;
      }
      out.samples.resize(size / 2);
      for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = static_cast<int16_t>(get16(&bytes[body + i * 2])) / 32768.0f;
      return true;
    }
    // Chunks are padded to an even length that their size leaves out: a size of 5 moves on by 6
    // bytes.
    at = body + size + (size & 1);
  }
  error = path + " has no samples";
  return false;
}

}  // namespace engine
