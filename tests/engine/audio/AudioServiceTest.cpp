/*
 * Exercises the audio service from the request for a sound to the samples it renders. Output is
 * off at first: requests are still logged or remembered, but no file is looked for until
 * setOutputActive(true). A test then steps the game and renders 1/60 s of sound, so decoding,
 * fades and ducking advance as they do in play. Many tests use clips of one constant level, whose
 * rendered value shows directly which sounds are heard and at what gain. The streaming tests
 * compare every sample with a separate mixer that was given the fully decoded piece.
 */
#include "engine/audio/Audio.hpp"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "tests/engine/audio/AudioTestClips.hpp"
#include "tests/support/EngineTest.hpp"

using audio_test::dc;
using engine::Audio;

namespace {

class AudioServiceTest : public testing_support::EngineTest {
 protected:
  Audio& audio() { return Audio::current(); }
  // One 1/60 s game frame and the sound it makes.
  std::vector<float> frame() {
    // The game moves first, then its sound is rendered. Samples are left and right in turn, so 735
    // frames give 1470 floats.
    step();
    std::vector<float> out;
    audio().render(out, audio().framesFor(1.0 / 60));
    return out;
  }
  // The last left sample, where a gain change within the buffer has got furthest. The buffer must
  // hold at least one frame.
  float lastLeft(const std::vector<float>& s) { return s[s.size() - 2]; }
};

}  // namespace

TEST_F(AudioServiceTest, EveryEffectAskedForIsLoggedWithItsFrameEvenWithoutOutput) {
  step(3);
  audio().playEffect("audio/fx/none-such");
  step(2);
  audio().playEffect("audio/fx/other");
  ASSERT_EQ(audio().cues().size(), 2u);
  EXPECT_EQ(audio().cues()[0].path, "audio/fx/none-such");
  // Cues carry the frame count at the time of the request: 3 after three steps, 5 after two more.
  EXPECT_EQ(audio().cues()[0].frame, 3);
  EXPECT_EQ(audio().cues()[1].frame, 5);
  // Nothing listens, so nothing was looked for.
  EXPECT_FALSE(log().contains("Audio:"));
}

TEST_F(AudioServiceTest, AMissingOrBrokenSoundIsOneLogLineAndSilence) {
  audio().setOutputActive(true);
  // Asked three times but logged once, so a sound played often does not flood the log.
  for (int i = 0; i < 3; ++i) audio().playEffect("audio/fx/none-such");
  EXPECT_EQ(log().count("Audio: the sound 'audio/fx/none-such' is not played: missing"), 1);
  const std::string broken = testing::TempDir() + "/grendivar-audio-broken";
  std::filesystem::create_directories(broken + "/audio");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // service reads it.
  std::ofstream(broken + "/audio/broken.ogg") << "OggS but not really a stream";
  engine::Resources::setRoots({broken});
  audio().playEffect("audio/broken");
  EXPECT_EQ(log().count("Audio: the sound 'audio/broken' is not played:"), 1);
  audio().playMusic("audio/broken");
  // The requested path is kept even though the mixer got nothing to play.
  EXPECT_EQ(audio().musicPath(), "audio/broken");
  EXPECT_EQ(audio().mixer().music(), nullptr);
  EXPECT_EQ(audio_test::peak(frame()), 0.0f);
}

TEST_F(AudioServiceTest, TheBuildsSoundsDecodeFromOggVorbis) {
  if (!engine::hasOggVorbisDecoder()) GTEST_SKIP() << "built without a Vorbis decoder";
  audio().setOutputActive(true);
  auto jump = audio().clip("audio/fx/jump");
  ASSERT_NE(jump, nullptr) << "the audio build makes audio/fx/jump.ogg";
  EXPECT_GT(jump->seconds(), 0.05);
  EXPECT_LT(jump->seconds(), 2.0);
  EXPECT_GT(audio_test::peak(jump->samples), 0.05f);
  EXPECT_EQ(audio().clip("audio/fx/jump"), jump);  // kept, not decoded again
}

TEST_F(AudioServiceTest, APieceDecodesItsHeadWhenItStartsAndTheRestOverTheFramesThatFollow) {
  if (!engine::hasOggVorbisDecoder()) GTEST_SKIP() << "built without a Vorbis decoder";
  audio().setOutputActive(true);
  audio().playMusic("audio/music/title");
  auto piece = audio().clip("audio/music/title");
  ASSERT_NE(piece, nullptr);
  // Both lengths turn from seconds into sample frames, the unit in which the clip reports how far
  // it is decoded.
  const size_t head = static_cast<size_t>(Audio::kMusicHeadSeconds * engine::kAudioRate);
  const size_t chunk = static_cast<size_t>(Audio::kMusicChunkSeconds * engine::kAudioRate);
  EXPECT_FALSE(piece->whole());
  EXPECT_GE(piece->frames(), head);
  // The head may run over its length, but by less than one chunk.
  EXPECT_LT(piece->frames(), head + chunk);
  // The same piece decoded whole, played by a mixer told the same.
  std::string bytes, error;
  ASSERT_TRUE(engine::Resources::readFile(engine::Resources::findFile("audio/music/title.ogg"), bytes));
  auto whole = std::make_shared<engine::AudioClip>();
  ASSERT_TRUE(engine::decodeOggVorbis(bytes, *whole, error)) << error;
  engine::Mixer reference;
  // The fade of one second has to match the default that the service used above, or the two
  // outputs would differ from the first frame.
  reference.playMusic(whole, 1.0f);
  std::vector<float> expected(735 * 2);
  int framesToWhole = 0;
  for (int i = 0; i < 60 * 50; ++i) {
    const size_t before = piece->frames();
    const std::vector<float> out = frame();
    ASSERT_EQ(out.size(), expected.size());
    reference.render(expected.data(), 735);
    // Compared for exact equality: if playback ever overtook the decoder, the gap would show up
    // here as different samples.
    ASSERT_EQ(out, expected) << "game frame " << i;
    if (i == 0) {
      EXPECT_EQ(piece->frames(), before) << "the head is the first frame's share";
    } else if (!piece->whole()) {
      EXPECT_GE(piece->frames(), before + chunk);
    }
    // Keeps the first game frame at which the piece was complete; 0 stands for not yet.
    if (piece->whole() && framesToWhole == 0) framesToWhole = i;
  }
  EXPECT_TRUE(piece->whole());
  EXPECT_EQ(piece->samples, whole->samples);
  // A chunk a frame after the head, and not more: the piece takes as many frames as it has chunks.
  const size_t chunks = (whole->frames() - head + chunk - 1) / chunk;
  // The chunk count is rounded up: 250 frames left in chunks of 100 would take 3. One frame of
  // slack either way covers a head or chunk that decodes a little more than its share.
  EXPECT_LE(static_cast<size_t>(framesToWhole), chunks + 1);
  EXPECT_GE(static_cast<size_t>(framesToWhole), chunks - 1);
  // Heard again after another piece: the same samples, not decoded again.
  audio().addClip("other", dc(0.1f, 5.0));
  audio().playMusic("other", 0);
  frame();
  audio().playMusic("audio/music/title", 0);
  frame();
  // The same pointer, so the piece was kept while another one played.
  EXPECT_EQ(audio().mixer().music(), piece.get());
}

TEST_F(AudioServiceTest, TwoPiecesStillDecodingShareOneChunkAFrameThePlayingOneFirst) {
  if (!engine::hasOggVorbisDecoder()) GTEST_SKIP() << "built without a Vorbis decoder";
  audio().setOutputActive(true);
  auto wholePiece = [](const char* path) {
    std::string bytes, error;
    engine::Resources::readFile(engine::Resources::findFile(std::string(path) + ".ogg"), bytes);
    auto c = std::make_shared<engine::AudioClip>();
    EXPECT_TRUE(engine::decodeOggVorbis(bytes, *c, error)) << error;
    return c;
  };
  engine::Mixer reference;
  std::vector<float> expected(735 * 2);
  audio().playMusic("audio/music/title");
  reference.playMusic(wholePiece("audio/music/title"), 1.0f);
  for (int i = 0; i < 3; ++i) {
    // The comma expression renders the reference into the buffer and then yields it for the
    // comparison. Each pass advances both mixers exactly once.
    ASSERT_EQ(frame(), (reference.render(expected.data(), 735), expected));
  }
  // Only three frames in, so the title is still decoding when it starts to fade out and both
  // pieces need chunks.
  audio().playMusic("audio/music/meadow");  // the level's piece, at once
  reference.playMusic(wholePiece("audio/music/meadow"), 1.0f);
  auto title = audio().clip("audio/music/title");
  auto meadow = audio().clip("audio/music/meadow");
  ASSERT_FALSE(title->whole());
  ASSERT_FALSE(meadow->whole());
  int meadowFirst = 0;
  // Ends when both are complete; ten seconds is only the limit for a decoder that never finishes.
  for (int i = 0; i < 60 * 10 && !(title->whole() && meadow->whole()); ++i) {
    const size_t t = title->frames(), m = meadow->frames();
    ASSERT_EQ(frame(), (reference.render(expected.data(), 735), expected)) << "game frame " << i;
    const bool titleGrew = title->frames() != t, meadowGrew = meadow->frames() != m;
    // Growing both in one frame would double the decoding cost of that frame.
    EXPECT_FALSE(titleGrew && meadowGrew) << "game frame " << i;
    if (meadowGrew && !title->whole() && !titleGrew) ++meadowFirst;
    if (titleGrew) {
      EXPECT_TRUE(meadow->whole()) << "the fading piece waits for the playing one";
    }
  }
  EXPECT_TRUE(title->whole());
  EXPECT_TRUE(meadow->whole());
  // Shows that the pieces really competed for a good number of frames; otherwise the checks in the
  // loop could pass without being put to use.
  EXPECT_GT(meadowFirst, 10);
}

TEST_F(AudioServiceTest, AStoppedGameClockHoldsTheEffectsAndDucksTheMusic) {
  audio().setOutputActive(true);
  audio().addClip("music", dc(0.1f, 5.0));
  audio().addClip("fx", dc(0.2f, 5.0));
  audio().playMusic("music", 0);
  audio().playEffect("fx");
  for (int i = 0; i < 5; ++i) frame();
  // Music at 0.1 and effect at 0.2 add up to 0.3, so each one's share can be read from the sum.
  EXPECT_NEAR(lastLeft(frame()), 0.3f, 1e-4f);
  engine::Time::setTimeScale(0);
  std::vector<float> out;
  // Half a second for the duck to settle; the level is checked only at its end.
  for (int i = 0; i < 30; ++i) out = frame();
  EXPECT_TRUE(audio().ducking("paused"));
  // The effect's 0.2 is gone completely, and the music is left at its ducked gain.
  EXPECT_NEAR(lastLeft(out), 0.1f * engine::Mixer::kDuckMusic, 1e-4f);
  engine::Time::setTimeScale(1);
  for (int i = 0; i < 30; ++i) out = frame();
  EXPECT_FALSE(audio().ducked());
  // The held effect is heard again, so the pause did not end it.
  EXPECT_NEAR(lastLeft(out), 0.3f, 1e-4f);
}

TEST_F(AudioServiceTest, DuckingHoldsWhileAnyReasonDoes) {
  audio().duck("curtain", true);
  audio().duck("interstitial", true);
  audio().duck("curtain", false);
  // One of two named reasons is gone, and the other still holds the music down.
  EXPECT_TRUE(audio().ducked());
  EXPECT_TRUE(audio().mixer().ducked());
  audio().duck("interstitial", false);
  audio().duck("interstitial", false);  // twice is no matter
  EXPECT_FALSE(audio().mixer().ducked());
}

TEST_F(AudioServiceTest, LosingFocusHoldsEverything) {
  audio().setOutputActive(true);
  audio().addClip("music", dc(0.1f, 5.0));
  audio().playMusic("music", 0);
  frame();
  audio().setFocusLost(true);
  std::vector<float> out;
  for (int i = 0; i < 3; ++i) out = frame();
  EXPECT_EQ(audio_test::peak(out), 0.0f);
  audio().setFocusLost(false);
  // The piece comes back at full level without being asked for again.
  for (int i = 0; i < 3; ++i) out = frame();
  EXPECT_NEAR(lastLeft(out), 0.1f, 1e-4f);
}

TEST_F(AudioServiceTest, PitchVariationStaysInItsRangeAndLeavesTheGamesRandomNumbersAlone) {
  audio().setOutputActive(true);
  audio().addClip("tick", dc(0.1f, 1000.0 / engine::kAudioRate));
  engine::Random::InitState(7);
  // Draws the value this seed gives first. After seeding again, the same value must still come
  // next once 40 effects have chosen their pitch.
  const float expected = engine::Random::value();
  engine::Random::InitState(7);
  engine::EffectOptions o;
  o.pitchJitter = 0.1f;
  o.maxVoices = 1;
  size_t shortest = ~size_t{0}, longest = 0;
  for (int i = 0; i < 40; ++i) {
    audio().playEffect("tick", o);
    std::vector<float> out;
    // 1200 frames outlast the slowest playback (1000 / 0.9 = 1111), so each effect has ended
    // before the next one starts.
    audio().render(out, 1200);
    size_t n = 0;
    while (n < 1200 && out[n * 2] != 0) ++n;
    shortest = std::min(shortest, n);
    longest = std::max(longest, n);
  }
  // A higher pitch plays the 1000 frames faster: 1000 / 1.1 = 909 at the shortest and 1111 at the
  // longest, with 2 frames allowed for rounding.
  EXPECT_GE(shortest, 1000 / 1.1 - 2);
  EXPECT_LE(longest, 1000 / 0.9 + 2);
  EXPECT_GT(longest - shortest, 60u);  // it does vary
  EXPECT_EQ(engine::Random::value(), expected);
}

TEST_F(AudioServiceTest, FramesFollowRealTimeWithTheRestCarriedOver) {
  size_t total = 0;
  for (int i = 0; i < 60; ++i) {
    const size_t n = audio().framesFor(1.0f / 60.0f);
    EXPECT_EQ(n, 735u);
    total += n;
  }
  EXPECT_EQ(total, 44100u);
  EXPECT_EQ(audio().framesFor(0.5 / engine::kAudioRate), 0u);
  // Two halves of a sample frame make one: the first call returns 0 and carries its half over.
  // Dropping the rest would let the sound slowly fall behind the game.
  EXPECT_EQ(audio().framesFor(0.5 / engine::kAudioRate), 1u);
  // A negative time gives no frames; turned straight into a size_t it would be a huge number.
  EXPECT_EQ(audio().framesFor(-1), 0u);
}

TEST_F(AudioServiceTest, MusicAskedForBeforeAnyOutputStartsWithTheFirstOutput) {
  audio().addClip("music", dc(0.1f, 5.0));
  audio().playMusic("music");
  EXPECT_EQ(audio().mixer().music(), nullptr);
  audio().setOutputActive(true);
  std::vector<float> out;
  // One second, long enough for the default fade to bring the music to its full 0.1.
  for (int i = 0; i < 60; ++i) out = frame();
  EXPECT_NEAR(lastLeft(out), 0.1f, 1e-4f);
}
