#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.hpp"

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

size_t AudioClip::decodeTo(size_t want) const {
  while (decoder && frames() < want) {
    const size_t before = frames();
    bool ended = false;
    std::string error;
    const bool good = decoder->decode(samples, want - before, ended, error);
    if (!good) {
      Log::warning("Audio: the sound '" + path + "' ends early at " + std::to_string(seconds()) + " s: " + error);
      decoder.reset();
    } else if (ended || frames() == before) {
      decoder.reset();
    }
  }
  return frames();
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


// Decodes a stream a chunk at a time. Streams at the mixer's rate (all the
// game's music) go straight into the clip; others keep the few source
// frames the linear resampling still needs, and give each output frame only
// once the frames it reads are decoded, so the result is exactly what
// toMixerFormat makes of the whole stream.
class VorbisDecoder final : public ClipDecoder {
 public:
  ~VorbisDecoder() override {
    if (open_) ov_clear(&file_);
  }

  bool open(std::string bytes, std::string& error) {
    bytes_ = std::move(bytes);
    ov_callbacks callbacks{readBytes, seekBytes, nullptr, tellBytes};
    if (ov_open_callbacks(&reader_, &file_, nullptr, 0, callbacks) != 0) {
      error = "not an Ogg Vorbis stream";
      return false;
    }
    open_ = true;
    const vorbis_info* info = ov_info(&file_, -1);
    channels_ = info ? info->channels : 0;
    rate_ = info ? static_cast<int>(info->rate) : 0;
    if (channels_ < 1 || channels_ > 2 || rate_ < 8000 || rate_ > 192000) {
      error = "unsupported stream (" + std::to_string(channels_) + " channels at " + std::to_string(rate_) + " Hz)";
      return false;
    }
    step_ = static_cast<double>(rate_) / kAudioRate;
    // A few minutes of music at most; anything longer is not a game sound.
    limit_ = static_cast<size_t>(rate_) * 600;
    const ogg_int64_t total = ov_pcm_total(&file_, -1);
    if (total > 0 && static_cast<size_t>(total) > limit_) {
      error = "longer than ten minutes";
      return false;
    }
    if (total > 0) expected_ = rate_ == kAudioRate ? static_cast<size_t>(total) : static_cast<size_t>(total / step_);
    return true;
  }

  size_t expectedFrames() const override { return expected_; }

  bool decode(std::vector<float>& out, size_t frames, bool& ended, std::string& error) override {
    const size_t have = out.size() / kAudioChannels;
    const size_t target = frames > ~size_t{0} - have ? ~size_t{0} : have + frames;
    while (out.size() / kAudioChannels < target) {
      float** pcm = nullptr;
      const long n = ov_read_float(&file_, &pcm, 4096, &section_);
      if (n == 0) {
        ended = true;
        if (rate_ != kAudioRate) convert(out, true);
        return true;
      }
      if (n < 0) {
        error = "the stream is damaged";
        return false;
      }
      if (sourceFrames_ + static_cast<size_t>(n) > limit_) {
        error = "longer than ten minutes";
        return false;
      }
      sourceFrames_ += static_cast<size_t>(n);
      std::vector<float>& into = rate_ == kAudioRate ? out : pending_;
      for (long i = 0; i < n; ++i) {
        const float l = pcm[0][i];
        into.push_back(l);
        into.push_back(channels_ > 1 ? pcm[1][i] : l);
      }
      if (rate_ != kAudioRate) convert(out, false);
    }
    return true;
  }

 private:
  // The output frames whose source frames are all decoded (toMixerFormat's
  // formula); before the end, with a frame's margin so that none is given
  // that the whole stream's length would not have.
  void convert(std::vector<float>& out, bool ended) {
    const size_t total = sourceFrames_;
    const size_t outFrames = ended ? static_cast<size_t>(static_cast<double>(total) / step_) : 0;
    for (;;) {
      if (ended ? outNext_ >= outFrames : !(static_cast<double>(outNext_ + 2) * step_ + 1 < static_cast<double>(total)))
        break;
      const double at = static_cast<double>(outNext_) * step_;
      const size_t a = static_cast<size_t>(at);
      const size_t b = std::min(a + 1, total - 1);
      const float t = static_cast<float>(at - static_cast<double>(a));
      for (int c = 0; c < 2; ++c)
        out.push_back(pending_[(a - pendingBase_) * 2 + c] * (1 - t) + pending_[(b - pendingBase_) * 2 + c] * t);
      ++outNext_;
    }
    // The source frames no output frame reads any more go, a batch at a time.
    const size_t needed = static_cast<size_t>(static_cast<double>(outNext_) * step_);
    if (needed > pendingBase_ + 4096) {
      pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>((needed - pendingBase_) * 2));
      pendingBase_ = needed;
    }
  }

  std::string bytes_;
  MemoryReader reader_{&bytes_};
  OggVorbis_File file_{};
  bool open_ = false;
  int channels_ = 0, rate_ = 0, section_ = 0;
  double step_ = 1;
  size_t limit_ = 0, expected_ = 0;
  size_t sourceFrames_ = 0;     // decoded from the stream so far
  std::vector<float> pending_;  // stereo source frames from pendingBase_ on (resampled streams only)
  size_t pendingBase_ = 0;
  size_t outNext_ = 0;  // the next output frame to make
};
}  // namespace

bool hasOggVorbisDecoder() { return true; }

bool openOggVorbis(std::string bytes, AudioClip& out, size_t headFrames, std::string& error) {
  auto decoder = std::make_unique<VorbisDecoder>();
  if (!decoder->open(std::move(bytes), error)) return false;
  std::vector<float> samples;
  samples.reserve(decoder->expectedFrames() * kAudioChannels);
  bool ended = false;
  if (!decoder->decode(samples, headFrames, ended, error)) return false;
  out.samples = std::move(samples);
  out.decoder.reset();
  if (!ended) out.decoder = std::move(decoder);
  return true;
}

bool decodeOggVorbis(const std::string& bytes, AudioClip& out, std::string& error) {
  VorbisDecoder decoder;
  if (!decoder.open(bytes, error)) return false;
  std::vector<float> samples;
  samples.reserve(decoder.expectedFrames() * kAudioChannels);
  bool ended = false;
  if (!decoder.decode(samples, ~size_t{0}, ended, error)) return false;
  out.samples = std::move(samples);
  out.decoder.reset();
  return true;
}

#else

bool hasOggVorbisDecoder() { return false; }

bool decodeOggVorbis(const std::string&, AudioClip&, std::string& error) {
  error = "this build has no Ogg Vorbis decoder";
  return false;
}

bool openOggVorbis(std::string, AudioClip&, size_t, std::string& error) {
  error = "this build has no Ogg Vorbis decoder";
  return false;
}

#endif

}  // namespace engine
