#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cstring>

#if GRENDIVAR_HAS_VORBISFILE
#include <vorbis/vorbisfile.h>
#endif

namespace engine {

std::vector<float> toMixerFormat(const float* in, size_t frames, int channels, int rate) {
  std::vector<float> stereo(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    const float l = in[i * channels];
    stereo[i * 2] = l;
    stereo[i * 2 + 1] = channels > 1 ? in[i * channels + 1] : l;
  }
  if (rate == kAudioRate || rate <= 0 || frames == 0) return stereo;
  const double step = static_cast<double>(rate) / kAudioRate;
  const size_t outFrames = static_cast<size_t>(static_cast<double>(frames) / step);
  std::vector<float> out(outFrames * 2);
  for (size_t i = 0; i < outFrames; ++i) {
    const double at = static_cast<double>(i) * step;
    const size_t a = static_cast<size_t>(at);
    const size_t b = std::min(a + 1, frames - 1);
    const float t = static_cast<float>(at - static_cast<double>(a));
    for (int c = 0; c < 2; ++c) out[i * 2 + c] = stereo[a * 2 + c] * (1 - t) + stereo[b * 2 + c] * t;
  }
  return out;
}

#if GRENDIVAR_HAS_VORBISFILE

namespace {
// vorbisfile reads through callbacks; this one reads from the bytes in memory.
struct MemoryReader {
  const std::string* bytes;
  size_t at = 0;
};

size_t readBytes(void* ptr, size_t size, size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  const size_t want = size * count;
  const size_t n = std::min(want, r->bytes->size() - r->at);
  std::memcpy(ptr, r->bytes->data() + r->at, n);
  r->at += n;
  return size ? n / size : 0;
}

int seekBytes(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(source);
  long long base = 0;
  if (whence == SEEK_CUR) base = static_cast<long long>(r->at);
  if (whence == SEEK_END) base = static_cast<long long>(r->bytes->size());
  const long long to = base + offset;
  if (to < 0 || to > static_cast<long long>(r->bytes->size())) return -1;
  r->at = static_cast<size_t>(to);
  return 0;
}

long tellBytes(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->at); }
}  // namespace

bool hasOggVorbisDecoder() { return true; }

bool decodeOggVorbis(const std::string& bytes, AudioClip& out, std::string& error) {
  MemoryReader reader{&bytes};
  OggVorbis_File file;
  ov_callbacks callbacks{readBytes, seekBytes, nullptr, tellBytes};
  if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
    error = "not an Ogg Vorbis stream";
    return false;
  }
  const vorbis_info* info = ov_info(&file, -1);
  const int channels = info ? info->channels : 0;
  const int rate = info ? static_cast<int>(info->rate) : 0;
  if (channels < 1 || channels > 2 || rate < 8000 || rate > 192000) {
    ov_clear(&file);
    error = "unsupported stream (" + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz)";
    return false;
  }
  std::vector<float> interleaved;
  // A few minutes of music at most; anything longer is not a game sound.
  const size_t limit = static_cast<size_t>(rate) * channels * 600;
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    const long n = ov_read_float(&file, &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) {
      ov_clear(&file);
      error = "the stream is damaged";
      return false;
    }
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c) interleaved.push_back(pcm[c][i]);
    if (interleaved.size() > limit) {
      ov_clear(&file);
      error = "longer than ten minutes";
      return false;
    }
  }
  ov_clear(&file);
  const size_t frames = interleaved.size() / channels;
  out.samples = toMixerFormat(interleaved.data(), frames, channels, rate);
  return true;
}

#else

bool hasOggVorbisDecoder() { return false; }

bool decodeOggVorbis(const std::string&, AudioClip&, std::string& error) {
  error = "this build has no Ogg Vorbis decoder";
  return false;
}

#endif

}  // namespace engine
