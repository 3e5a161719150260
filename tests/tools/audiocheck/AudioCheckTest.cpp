// audiocheck on renders made here: a quiet bed with clicks at known frames,
// judged against cue logs that are right, late or early, and against the
// faults a render can have (too short, silent, clipping, no bed).
#include "tools/audiocheck/AudioCheck.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using audiocheck::Cue;
using audiocheck::kBlock;

// `frames` game frames of a soft hum (the music), with a burst of `level`
// starting at the first sample of the block of each frame in `at` (world
// frames: frame N is block N - 1), lasting `burstBlocks` blocks.
std::vector<float> render(int frames, const std::vector<int>& at, float level = 0.5f, float bed = 0.02f,
                          int burstBlocks = 6) {
  std::vector<float> s(static_cast<size_t>(frames) * kBlock * 2);
  for (size_t i = 0; i < s.size() / 2; ++i) {
    const float hum = bed * std::sin(static_cast<float>(i) * 0.05f);
    s[i * 2] = s[i * 2 + 1] = hum;
  }
  for (int f : at) {
    const size_t from = static_cast<size_t>(f - 1) * kBlock;
    for (size_t i = from; i < from + static_cast<size_t>(burstBlocks) * kBlock && i < s.size() / 2; ++i) {
      const float v = level * std::sin(static_cast<float>(i) * 0.3f);
      s[i * 2] += v;
      s[i * 2 + 1] += v;
    }
  }
  return s;
}

std::vector<Cue> cues(const std::vector<int>& at, const std::string& path) {
  std::vector<Cue> c;
  for (int f : at) c.push_back({f, path});
  return c;
}

audiocheck::Settings judging(const std::string& kind, int frames) {
  audiocheck::Settings s;
  s.expectedFrames = frames;
  s.cueKinds = {kind};
  return s;
}

bool passed(const audiocheck::Result& r, const std::string& line) {
  for (const std::string& l : r.lines)
    if (l.find(line) != std::string::npos) return l.rfind("ok", 0) == 0;
  ADD_FAILURE() << "no line about " << line;
  return false;
}

const std::vector<int> kClicks = {40, 90, 150, 230, 300};

TEST(AudioCheck, ARenderInStepWithItsCuesPassesEveryCheck) {
  const auto wav = render(400, kClicks);
  const audiocheck::Result r = audiocheck::check(wav, 44100, 2, cues(kClicks, "audio/fx/gold"), judging("audio/fx/gold", 400));
  for (const std::string& l : r.lines) EXPECT_EQ(l.rfind("ok", 0), 0u) << l;
  EXPECT_TRUE(r.ok);
}

TEST(AudioCheck, SoundsEarlierOrLaterThanTheirEventsFail) {
  for (int shift : {-3, 3, 10}) {
    std::vector<int> heard;
    for (int f : kClicks) heard.push_back(f + shift);
    const auto wav = render(400, heard);
    const audiocheck::Result r =
        audiocheck::check(wav, 44100, 2, cues(kClicks, "audio/fx/gold"), judging("audio/fx/gold", 400));
    EXPECT_FALSE(passed(r, "audio/fx/gold")) << "shifted by " << shift;
  }
}

TEST(AudioCheck, TheFaultsOfARenderAreEachCaught) {
  const auto good = render(400, kClicks);
  const auto c = cues(kClicks, "audio/fx/gold");
  // Too short or too long for the run.
  EXPECT_FALSE(passed(audiocheck::check(good, 44100, 2, c, judging("audio/fx/gold", 380)), "length"));
  EXPECT_TRUE(passed(audiocheck::check(good, 44100, 2, c, judging("audio/fx/gold", 400)), "length"));
  // Clipped.
  EXPECT_FALSE(passed(audiocheck::check(render(400, kClicks, 1.5f), 44100, 2, c, judging("audio/fx/gold", 400)),
                      "clipping"));
  // Silent.
  EXPECT_FALSE(passed(audiocheck::check(render(400, {}, 0, 0), 44100, 2, c, judging("audio/fx/gold", 400)),
                      "not silent"));
  // Effects and no music under them.
  EXPECT_FALSE(passed(audiocheck::check(render(400, kClicks, 0.5f, 0), 44100, 2, c, judging("audio/fx/gold", 400)),
                      "music bed"));
  // Music as loud as the effects: they do not stand out.
  EXPECT_FALSE(passed(audiocheck::check(render(400, kClicks, 0.1f, 0.1f), 44100, 2, c, judging("audio/fx/gold", 400)),
                      "effects over the music"));
  // Another rate or a mono file is not judged at all.
  EXPECT_FALSE(audiocheck::check(good, 48000, 2, c, judging("audio/fx/gold", 400)).ok);
  EXPECT_FALSE(audiocheck::check(good, 44100, 1, c, judging("audio/fx/gold", 400)).ok);
  // A kind with no event standing alone proves nothing, and says so.
  EXPECT_FALSE(passed(audiocheck::check(good, 44100, 2, {}, judging("audio/fx/gold", 400)), "audio/fx/gold"));
}

TEST(AudioCheck, OnlyEventsStandingAloneAreJudgedAndBackgroundDoesNotCount) {
  std::vector<Cue> c = cues(kClicks, "audio/fx/gold");
  c.push_back({151, "audio/fx/swing"});       // right after a gold: that one is not judged
  c.push_back({88, "audio/fx/boomerang-spin"});  // background
  EXPECT_FALSE(audiocheck::isolated(c, 150, 4, 2));
  EXPECT_FALSE(audiocheck::isolated(c, 90, 4, 2));
  EXPECT_TRUE(audiocheck::isolated(c, 90, 4, 2, {"audio/fx/boomerang-spin"}));
  EXPECT_TRUE(audiocheck::isolated(c, 40, 4, 2));
  c.push_back({40, "audio/fx/jump"});  // two sounds in one frame: neither alone
  EXPECT_FALSE(audiocheck::isolated(c, 40, 4, 2));
}

TEST(AudioCheck, CueLogsAndReplaysAreReadLineByLine) {
  int bad = 0;
  const auto c = audiocheck::parseCues("3 audio/jingle/intro\n\n215 audio/fx/jump\nnonsense\n-4 audio/x\n", bad);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[1].frame, 215);
  EXPECT_EQ(c[1].path, "audio/fx/jump");
  EXPECT_EQ(bad, 2);
  const auto presses = audiocheck::replayPresses(
      "grendivar-replay 1\nlevel 1\n153 k+d\n214 k+j\n218 k-j\n286 k+j k+k\nend 300\n", 'j');
  EXPECT_EQ(presses, (std::vector<int>{215, 287}));
}

}  // namespace
