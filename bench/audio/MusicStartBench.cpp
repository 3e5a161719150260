// The frame a scene's music starts in, and the frames after it while the
// piece is still decoding: reading the OGG, decoding (the whole piece, or
// only its head and then a chunk a frame, as the game does) and mixing one
// 1/60 s frame. Goal: no frame over 5 ms natively on one core, so a browser
// (a few times slower) stays near its frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Resources.hpp"

namespace {
constexpr size_t kFrame = 735;
const char* const kPieces[] = {"title", "night"};  // the title's 38 s and the longest, 48 s

std::string pieceBytes(int which) {
  std::string bytes;
  engine::Resources::readFile(std::string(GRENDIVAR_GENERATED_DIR) + "/audio/music/" + kPieces[which] + ".ogg", bytes);
  return bytes;
}

void firstFrame(benchmark::State& state, bool whole) {
  const std::string file = std::string(GRENDIVAR_GENERATED_DIR) + "/audio/music/" + kPieces[state.range(0)] + ".ogg";
  std::vector<float> out(kFrame * 2);
  for (auto _ : state) {
    std::string bytes, error;
    engine::Resources::readFile(file, bytes);
    auto clip = std::make_shared<engine::AudioClip>();
    const bool ok = whole ? engine::decodeOggVorbis(bytes, *clip, error)
                          : engine::openOggVorbis(std::move(bytes), *clip,
                                                  static_cast<size_t>(engine::Audio::kMusicHeadSeconds * engine::kAudioRate),
                                                  error);
    if (!ok) {
      state.SkipWithError(error.c_str());
      break;
    }
    engine::Mixer mixer;
    mixer.playMusic(clip, 1.0f);
    mixer.render(out.data(), kFrame);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(kPieces[state.range(0)]);
}

void BM_MusicFirstFrameDecodingWhole(benchmark::State& state) { firstFrame(state, true); }
BENCHMARK(BM_MusicFirstFrameDecodingWhole)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MusicFirstFrameDecodingTheHead(benchmark::State& state) { firstFrame(state, false); }
BENCHMARK(BM_MusicFirstFrameDecodingTheHead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A frame after the first: a further chunk and the mix. The piece is opened
// again whenever it has become whole, outside the timing.
void BM_MusicFrameWhileDecoding(benchmark::State& state) {
  const std::string bytes = pieceBytes(static_cast<int>(state.range(0)));
  const size_t head = static_cast<size_t>(engine::Audio::kMusicHeadSeconds * engine::kAudioRate);
  const size_t chunk = static_cast<size_t>(engine::Audio::kMusicChunkSeconds * engine::kAudioRate);
  std::vector<float> out(kFrame * 2);
  std::shared_ptr<engine::AudioClip> clip;
  engine::Mixer mixer;
  for (auto _ : state) {
    if (!clip || clip->whole()) {
      state.PauseTiming();
      clip = std::make_shared<engine::AudioClip>();
      std::string error;
      engine::openOggVorbis(bytes, *clip, head, error);
      mixer.playMusic(clip, 0);
      state.ResumeTiming();
    }
    clip->decodeTo(clip->frames() + chunk);
    mixer.render(out.data(), kFrame);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(kPieces[state.range(0)]);
}
BENCHMARK(BM_MusicFrameWhileDecoding)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace
BENCHMARK_MAIN();
