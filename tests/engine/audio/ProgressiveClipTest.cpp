// A clip decoded while it plays must sound exactly like the same clip decoded
// whole: the deck reads only decoded frames, wraps only at the real end, and
// the Vorbis decoder's chunks (and its resampling) give the same samples.
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Resources.hpp"
#include "tests/support/EngineTest.hpp"

using engine::AudioClip;
using engine::Mixer;

namespace {

// A made-up signal no frame of which is zero, so a read of a frame not yet
// decoded (silence, or whatever the spare room holds) shows in the mix.
float signal(size_t frame, int channel, float seed) {
  return seed + 0.0001f * static_cast<float>(frame % 997) + (channel ? 0.05f : 0.0f);
}

// Hands out the signal in grains of `grain` frames, however much is asked.
class GrainDecoder : public engine::ClipDecoder {
 public:
  GrainDecoder(size_t total, size_t grain, float seed) : total_(total), grain_(grain), seed_(seed) {}
  bool decode(std::vector<float>& out, size_t frames, bool& ended, std::string&) override {
    size_t have = out.size() / 2;
    const size_t target = frames > total_ ? total_ : have + frames;
    while (have < target && have < total_) {
      for (size_t i = 0; i < grain_ && have < total_; ++i, ++have) {
        out.push_back(signal(have, 0, seed_));
        out.push_back(signal(have, 1, seed_));
      }
    }
    ended = have >= total_;
    return true;
  }
  size_t expectedFrames() const override { return total_; }

 private:
  size_t total_, grain_;
  float seed_;
};

std::shared_ptr<AudioClip> wholeClip(size_t total, float seed) {
  auto c = std::make_shared<AudioClip>();
  for (size_t i = 0; i < total; ++i) {
    c->samples.push_back(signal(i, 0, seed));
    c->samples.push_back(signal(i, 1, seed));
  }
  return c;
}

// Only `head` frames decoded; the room for the rest is there, so a read past
// the decoded part finds zeros rather than stopping the test.
std::shared_ptr<AudioClip> progressiveClip(size_t total, size_t head, size_t grain, float seed) {
  auto c = std::make_shared<AudioClip>();
  c->samples.reserve(total * 2);
  c->decoder = std::make_unique<GrainDecoder>(total, grain, seed);
  c->decodeTo(head);
  return c;
}

struct DeckCase {
  const char* name;
  size_t frames;       // the piece's length
  size_t head;         // decoded when it starts
  size_t grain;        // the decoder's step
  size_t block;        // frames rendered at a time
  size_t ahead;        // decoded ahead after each block, as the audio does (0: never)
  size_t rendered;     // frames rendered in all
  size_t secondAt;     // a second piece cross-fades in here (0: none)
};

const DeckCase kDeckCases[] = {
    {"a short piece, looping many times", 3000, 500, 64, 735, 0, 20000, 0},
    {"a piece shorter than its head", 300, 500, 64, 735, 0, 5000, 0},
    {"a loop wrapping inside one block while still decoding", 5000, 100, 37, 8000, 0, 40000, 0},
    {"a long piece decoded ahead every frame", 200000, 22050, 4096, 735, 88200, 300000, 0},
    {"a long piece never decoded ahead", 60000, 735, 1000, 1024, 0, 130000, 0},
    {"a cross-fade between two pieces both still decoding", 90000, 2000, 512, 735, 3000, 120000, 30000},
};

void PrintTo(const DeckCase& c, std::ostream* os) { *os << c.name; }

class ProgressiveDeck : public testing::TestWithParam<DeckCase> {};

}  // namespace

TEST_P(ProgressiveDeck, MixesExactlyWhatTheWholePieceDoes) {
  const DeckCase& c = GetParam();
  Mixer whole, progressive;
  auto first = progressiveClip(c.frames, c.head, c.grain, 0.2f);
  auto second = progressiveClip(c.frames + 777, c.head, c.grain, -0.3f);
  whole.playMusic(wholeClip(c.frames, 0.2f), 0.25f);
  progressive.playMusic(first, 0.25f);
  std::vector<float> a(c.block * 2), b(c.block * 2);
  for (size_t done = 0; done < c.rendered; done += c.block) {
    if (c.secondAt && done <= c.secondAt && c.secondAt < done + c.block) {
      whole.playMusic(wholeClip(c.frames + 777, -0.3f), 0.5f);
      progressive.playMusic(second, 0.5f);
    }
    whole.render(a.data(), c.block);
    progressive.render(b.data(), c.block);
    ASSERT_EQ(a, b) << "the block from frame " << done;
    ASSERT_EQ(whole.musicPosition(), progressive.musicPosition()) << "after frame " << done;
    if (c.ahead)
      for (const auto& clip : {first, second})
        if (!clip->whole()) clip->decodeTo(clip->frames() + c.ahead);
  }
  EXPECT_TRUE(first->whole());
  EXPECT_EQ(first->frames(), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressiveDeck, testing::ValuesIn(kDeckCases),
                         [](const testing::TestParamInfo<DeckCase>& info) {
                           std::string n;
                           for (const char* p = info.param.name; *p; ++p) n += std::isalnum(*p) ? *p : '_';
                           return n;
                         });

TEST(ProgressiveVoice, AnEffectStillDecodingIsMadeWholeBeforeItSounds) {
  Mixer m;
  auto clip = progressiveClip(5000, 100, 64, 0.1f);
  m.play(clip);
  EXPECT_TRUE(clip->whole());
  EXPECT_EQ(clip->frames(), 5000u);
}

namespace {

struct OggCase {
  const char* name;
  std::string file;  // found among the content roots, or a full path
  size_t head;
  size_t chunk;      // decoded each step after the head
  bool wholeAtOnce;  // the stream ends inside the head
};

void PrintTo(const OggCase& c, std::ostream* os) { *os << c.file; }

std::string fixture(const char* name) { return std::string(GRENDIVAR_FIXTURES_DIR) + "/audio/" + name; }

class ProgressiveOgg : public testing_support::EngineTest, public testing::WithParamInterface<OggCase> {};

}  // namespace

TEST_P(ProgressiveOgg, GivesExactlyTheSamplesOfAWholeDecode) {
  if (!engine::hasOggVorbisDecoder()) GTEST_SKIP() << "built without a Vorbis decoder";
  const OggCase& c = GetParam();
  std::string path = c.file[0] == '/' ? c.file : engine::Resources::findFile(c.file);
  std::string bytes, error;
  ASSERT_TRUE(engine::Resources::readFile(path, bytes)) << c.file;
  AudioClip whole, progressive;
  ASSERT_TRUE(engine::decodeOggVorbis(bytes, whole, error)) << error;
  ASSERT_TRUE(engine::openOggVorbis(bytes, progressive, c.head, error)) << error;
  EXPECT_EQ(progressive.whole(), c.wholeAtOnce);
  if (!c.wholeAtOnce) {
    EXPECT_GE(progressive.frames(), c.head);
    EXPECT_LT(progressive.frames(), whole.frames());
  }
  int steps = 0;
  while (!progressive.whole()) {
    const size_t before = progressive.frames();
    progressive.decodeTo(before + c.chunk);
    ASSERT_GT(progressive.frames(), before);
    ++steps;
  }
  if (!c.wholeAtOnce) {
    EXPECT_GT(steps, 1);
  }
  EXPECT_EQ(progressive.samples, whole.samples);
  EXPECT_GT(whole.frames(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressiveOgg,
    testing::Values(OggCase{"a_loop", "audio/music/title.ogg", 22050, 88200, false},
                    OggCase{"a_jingle_in_small_chunks", "audio/jingle/complete.ogg", 4410, 1000, false},
                    OggCase{"an_effect_shorter_than_the_head", "audio/fx/jump.ogg", 22050, 88200, true},
                    OggCase{"mono_at_22050_Hz_resampled", fixture("mono-22050.ogg"), 1000, 777, false},
                    OggCase{"stereo_at_48000_Hz_resampled", fixture("stereo-48000.ogg"), 300, 1500, false}),
    [](const testing::TestParamInfo<OggCase>& info) { return std::string(info.param.name); });

namespace {
// The signal up to `goodFrames`, then a damaged stream.
class TornDecoder : public GrainDecoder {
 public:
  explicit TornDecoder(size_t goodFrames) : GrainDecoder(goodFrames, 100, 0.1f), good_(goodFrames) {}
  bool decode(std::vector<float>& out, size_t frames, bool& ended, std::string& error) override {
    GrainDecoder::decode(out, frames, ended, error);
    if (out.size() / 2 < good_) return true;
    ended = false;
    error = "the stream is damaged";
    return false;
  }

 private:
  size_t good_;
};

class ProgressiveDamage : public testing_support::EngineTest {};
}  // namespace

TEST_F(ProgressiveDamage, ADamagedStreamEndsThePieceWhereTheDamageIsWithOneLogLine) {
  auto clip = std::make_shared<AudioClip>();
  clip->path = "test/torn";
  clip->decoder = std::make_unique<TornDecoder>(3000);
  clip->decodeTo(1000);
  EXPECT_FALSE(clip->whole());
  Mixer m;
  m.playMusic(clip, 0);
  std::vector<float> out(8000 * 2);
  m.render(out.data(), 8000);  // past the damage: the piece loops on what it has
  EXPECT_TRUE(clip->whole());
  EXPECT_EQ(clip->frames(), 3000u);
  EXPECT_EQ(m.musicPosition(), 8000u % 3000u);
  EXPECT_EQ(log().count("Audio: the sound 'test/torn' ends early at "), 1);
  EXPECT_EQ(log().count("the stream is damaged"), 1);
}
