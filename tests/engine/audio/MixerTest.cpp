/*
 * Checks the mixer by arithmetic: constant clips make the output a plain sum of level times gain,
 * and ramp clips give away the position a voice has reached. Each test plays into mixers of its
 * own, renders some frames and reads levels from the interleaved stereo result, where frame f has
 * its left sample at f * 2. Rendering is what moves time on, so a settled level is read only after
 * rendering past a fade, and a sample inside the fade proves there is one.
 */
#include "engine/audio/Mixer.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine/audio/AudioTestClips.hpp"

using audio_test::dc;
using audio_test::peak;
using audio_test::ramp;
using audio_test::render;
using engine::Mixer;
using engine::VolumeGroup;

namespace {
// Written out for a rate of 44100 (44100 / 60 = 735), not derived from engine::kAudioRate: a new
// rate needs a new number here.
constexpr size_t kFrame = 735;  // one 1/60 s game frame

// The left sample of the last frame rendered.
float lastLeft(const std::vector<float>& s) { return s[s.size() - 2]; }
}  // namespace

TEST(MixerVoices, RapidRepeatsOfOneClipSoundTogetherUpToTheLimitThenTheOldestGivesWay) {
  Mixer m;
  auto step = dc(0.1f, 1.0);
  engine::VoiceParams p;
  p.maxVoices = 3;
  for (int i = 0; i < 3; ++i) {
    m.play(step, p);
    render(m, 100);
  }
  EXPECT_EQ(m.voicesOf(step.get()), 3);
  EXPECT_NEAR(lastLeft(render(m, 1)), 0.3f, 1e-4f);
  // A fourth start: the first voice fades out over about 5 ms instead of
  // stopping dead, so after the new voice's onset the level only glides.
  m.play(step, p);
  EXPECT_EQ(m.voicesOf(step.get()), 3);
  std::vector<float> out = render(m, 400);
  float biggestStep = 0;
  // Starts with frame 2 against frame 1, which leaves out the new voice's onset. A 0.1 voice cut
  // dead would step by 0.1; a 5 ms fade moves it about 0.1 / 220 per frame.
  for (size_t i = 4; i < out.size(); i += 2) biggestStep = std::fmax(biggestStep, std::fabs(out[i] - out[i - 2]));
  EXPECT_LT(biggestStep, 0.01f);
  EXPECT_NEAR(lastLeft(out), 0.3f, 1e-4f);
}

TEST(MixerVoices, AllClipsTogetherHoldAtMostTheVoiceLimitAndEndedVoicesFreeTheirPlace) {
  Mixer m;
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  // Each clip is its own object with a single voice, so only the limit over all voices can bite.
  for (int i = 0; i < Mixer::kMaxVoices + 5; ++i) {
    clips.push_back(dc(0.01f, 0.05));
    m.play(clips.back());
  }
  EXPECT_EQ(m.activeVoices(), Mixer::kMaxVoices);
  EXPECT_EQ(m.voicesOf(clips.front().get()), 0);  // the oldest gave way
  EXPECT_EQ(m.voicesOf(clips.back().get()), 1);
  render(m, engine::kAudioRate / 10);  // 0.1 s: every clip has ended
  EXPECT_EQ(m.activeVoices(), 0);
  EXPECT_EQ(peak(render(m, 10)), 0.0f);
}

TEST(MixerVoices, PitchPlaysTheClipFasterOrSlower) {
  struct Case {
    float pitch;
    size_t framesUntilSilent;  // of a 1000-frame clip
  } cases[] = {{1.0f, 1000}, {2.0f, 500}, {0.5f, 2000}};
  for (const Case& c : cases) {
    Mixer m;
    engine::VoiceParams p;
    p.pitch = c.pitch;
    m.play(dc(0.5f, 1000.0 / engine::kAudioRate), p);
    std::vector<float> out = render(m, 3000);
    // Looks two frames before the expected end and one frame past it, which leaves room for
    // rounding: at pitch 2 these are frames 498 and 501.
    EXPECT_GT(std::fabs(out[(c.framesUntilSilent - 2) * 2]), 0.4f) << "pitch " << c.pitch;
    EXPECT_EQ(out[(c.framesUntilSilent + 1) * 2], 0.0f) << "pitch " << c.pitch;
  }
}

TEST(MixerVoices, PanMovesTheSoundWithoutMakingTheMiddleQuieter) {
  Mixer m;
  engine::VoiceParams left;
  left.pan = -1;
  m.play(dc(0.3f, 0.1), left);
  std::vector<float> out = render(m, 10);
  // Samples 18 and 19 are left and right of the tenth frame. Hard left gives 0.3 * 1.414 = 0.424
  // on one side, the same power as 0.3 on both: 2 * 0.09 = 0.18.
  EXPECT_NEAR(out[18], 0.3f * std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(out[19], 0.0f, 1e-4f);
  Mixer centre;
  centre.play(dc(0.3f, 0.1));
  out = render(centre, 10);
  EXPECT_NEAR(out[18], 0.3f, 1e-4f);
  EXPECT_NEAR(out[19], 0.3f, 1e-4f);
}

// Music 0.1 and one effect 0.2 under every combination of the groups.
TEST(MixerGroups, MasterScalesBothGroupsAndEachGroupOnlyItself) {
  struct Case {
    float master, music, effects;
    bool muteMaster, muteMusic, muteEffects;
    float expected;
  } cases[] = {
      {1, 1, 1, false, false, false, 0.30f},  {0.5f, 1, 1, false, false, false, 0.15f},
      {1, 0.5f, 1, false, false, false, 0.25f}, {1, 1, 0.5f, false, false, false, 0.20f},
      {1, 1, 1, false, true, false, 0.20f},   {1, 1, 1, false, false, true, 0.10f},
      {1, 1, 1, true, false, false, 0.0f},    {0, 1, 1, false, false, false, 0.0f},
      {2, -1, 1, false, false, false, 0.20f},  // out of range: clamped to 1 and 0
  };
  for (const Case& c : cases) {
    Mixer m;
    m.playMusic(dc(0.1f, 2.0), 0);
    m.play(dc(0.2f, 2.0));
    m.setVolume(VolumeGroup::Master, c.master);
    m.setVolume(VolumeGroup::Music, c.music);
    m.setVolume(VolumeGroup::Effects, c.effects);
    m.setMuted(VolumeGroup::Master, c.muteMaster);
    m.setMuted(VolumeGroup::Music, c.muteMusic);
    m.setMuted(VolumeGroup::Effects, c.muteEffects);
    // Four game frames are 2940 frames, well past the 882 of a 20 ms volume glide, so the last
    // sample is settled.
    std::vector<float> out = render(m, 4 * kFrame);
    EXPECT_NEAR(lastLeft(out), c.expected, 1e-4f)
        << c.master << " " << c.music << " " << c.effects << " " << c.muteMaster << c.muteMusic << c.muteEffects;
  }
}

TEST(MixerGroups, AVolumeChangeGlidesInsteadOfJumping) {
  Mixer m;
  m.playMusic(dc(0.5f, 2.0), 0);
  render(m, 10);
  m.setVolume(VolumeGroup::Music, 0);
  std::vector<float> out = render(m, 4 * kFrame);
  EXPECT_GT(out[0], 0.49f);                     // the first sample has hardly moved
  EXPECT_NEAR(out[441 * 2], 0.25f, 0.01f);      // halfway after 10 of its 20 ms
  EXPECT_EQ(lastLeft(out), 0.0f);
}

TEST(MixerHolding, HeldEffectsStandWhereTheyAreAndGoOnFromThereWhileMusicPlays) {
  Mixer m;
  const float unit = 1e-5f;
  m.play(ramp(40000, unit));
  m.playMusic(dc(0.1f, 2.0), 0);
  render(m, 1000);
  m.setEffectsHeld(true);
  std::vector<float> held = render(m, 5000);
  EXPECT_NEAR(lastLeft(held), 0.1f, 1e-5f);  // only the music
  m.setEffectsHeld(false);
  std::vector<float> after = render(m, 1000);
  // The fade takes about 441 frames each way, so the ramp went on from about
  // frame 1441 and not from 6000.
  const float position = (lastLeft(after) - 0.1f) / unit;
  // A voice that had run on through the hold would stand near 7000 here.
  EXPECT_NEAR(position, 1441 + 1000, 60);
}

TEST(MixerHolding, HoldingEverythingSilencesAndFreezesTheMusicToo) {
  Mixer m;
  m.playMusic(ramp(100000, 1e-6f), 0);
  render(m, 2000);
  m.setAllHeld(true);
  std::vector<float> held = render(m, 5000);
  EXPECT_EQ(lastLeft(held), 0.0f);
  const size_t standing = m.musicPosition();
  render(m, 1000);
  EXPECT_EQ(m.musicPosition(), standing);
  m.setAllHeld(false);
  render(m, 1000);
  // Exactly 1000: the position moves on with the first frame after the release, with no frame lost
  // to a fade.
  EXPECT_EQ(m.musicPosition(), standing + 1000);
}

TEST(MixerDucking, DuckingLowersMusicMoreThanEffectsAndComesBack) {
  Mixer m;
  m.playMusic(dc(0.1f, 3.0), 0);
  auto fx = dc(0.2f, 3.0);
  m.play(fx);
  m.setDucked(true);
  std::vector<float> out = render(m, engine::kAudioRate / 2);
  EXPECT_NEAR(lastLeft(out), 0.1f * Mixer::kDuckMusic + 0.2f * Mixer::kDuckEffects, 1e-4f);
  // Not at once: a quarter of a second down.
  EXPECT_GT(out[2 * 1000], 0.28f);
  m.setDucked(false);
  out = render(m, engine::kAudioRate / 2);
  EXPECT_NEAR(lastLeft(out), 0.3f, 1e-4f);
}

TEST(MixerMusic, ANewPieceCrossFadesAndEveryPieceLoopsSeamlessly) {
  Mixer m;
  auto a = dc(0.2f, 3.0, "a");
  auto b = dc(0.4f, 3.0, "b");
  m.playMusic(a, 0);
  render(m, 100);
  m.playMusic(b, 1.0f);
  EXPECT_EQ(m.music(), b.get());
  std::vector<float> out = render(m, engine::kAudioRate + 100);
  // The index counts samples, not frames: sample 44100 is the left one of frame 22050, half a
  // second into the one-second fade, so 0.2 / 2 + 0.4 / 2 = 0.3.
  EXPECT_NEAR(out[engine::kAudioRate], 0.3f, 0.001f);  // halfway: half of each
  EXPECT_NEAR(lastLeft(out), 0.4f, 1e-4f);
  m.playMusic(b, 1.0f);  // the piece already playing: nothing changes
  EXPECT_NEAR(lastLeft(render(m, 100)), 0.4f, 1e-4f);

  Mixer loop;
  auto r = ramp(1000, 1e-4f);
  loop.playMusic(r, 0);
  out = render(loop, 2500);
  // Frames 1000 and 2000 must be the ramp's first value again, 999 and 1999 its last (999 * 1e-4 =
  // 0.0999); a gap or a repeated frame at the seam would shift them.
  for (size_t i : {0u, 1000u, 2000u}) EXPECT_EQ(out[i * 2], 0.0f) << i;
  for (size_t i : {999u, 1999u}) EXPECT_NEAR(out[i * 2], 0.0999f, 1e-6f) << i;

  loop.playMusic(nullptr, 0.1f);
  EXPECT_EQ(loop.music(), nullptr);
  out = render(loop, engine::kAudioRate / 5);
  // Only the last 100 frames are looked at, since the 0.1 s fade-out still sounds in the first
  // half of the 0.2 s.
  EXPECT_EQ(peak(out, out.size() - 200), 0.0f);
}

TEST(MixerOutput, ALoudSumIsBentBelowTheCeilingInsteadOfClipped) {
  Mixer m;
  for (int i = 0; i < Mixer::kMaxVoices; ++i) m.play(dc(0.9f, 0.1, "loud"), {1, 1, 0, 64});
  std::vector<float> out = render(m, 1000);
  EXPECT_LE(peak(out), Mixer::kCeiling);
  // The lower bound shows that the sum really ran into the bend; a mix that was merely quiet would
  // pass the check above.
  EXPECT_GT(peak(out), Mixer::kCeiling - 0.01f);
  Mixer quiet;
  quiet.play(dc(0.5f, 0.1));
  EXPECT_NEAR(lastLeft(render(quiet, 100)), 0.5f, 1e-6f);  // below the knee: untouched
}
