/*
 * Writes a short stereo clip with WavWriter and reads it back with readWav, then gives readWav
 * broken files and WavWriter a folder that is not there. Failures return false and fill an error
 * string, in which the tests look for a phrase.
 */
#include "engine/audio/WavFile.hpp"

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"

namespace {
std::string tempPath(const char* name) { return testing::TempDir() + "/grendivar-wav-" + name; }
}  // namespace

TEST(WavFile, WhatIsWrittenReadsBackWithItsFormatAndLength) {
  const std::string path = tempPath("roundtrip.wav");
  engine::WavWriter w;
  std::string error;
  ASSERT_TRUE(w.open(path, error)) << error;
  std::vector<float> block = {0.0f, 0.5f, -0.5f, 1.0f, 2.0f, -3.0f};  // the last two are clamped
  // The count is in frames, not floats: 3 stereo frames use all six values, and the next call
  // repeats the first pair, so 4 frames read back as 8 samples.
  w.write(block.data(), 3);
  w.write(block.data(), 1);
  EXPECT_EQ(w.frames(), 4u);
  ASSERT_TRUE(w.close());

  engine::WavData d;
  ASSERT_TRUE(engine::readWav(path, d, error)) << error;
  EXPECT_EQ(d.rate, engine::kAudioRate);
  EXPECT_EQ(d.channels, 2);
  ASSERT_EQ(d.samples.size(), 8u);
  const float expected[] = {0.0f, 0.5f, -0.5f, 1.0f, 1.0f, -1.0f, 0.0f, 0.5f};
  for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(d.samples[i], expected[i], 1.0f / 16384) << i;
  std::remove(path.c_str());
}

TEST(WavFile, FilesThatAreNotSixteenBitPcmWavAreRefusedWithAReason) {
  // The truncated file announces a 16-byte fmt chunk but holds only 2 bytes of it. The explicit
  // lengths keep the zero bytes, which would otherwise end the strings early.
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "is not a WAV file"},
      {"text", "hello, this is not audio", "is not a WAV file"},
      {"truncated", std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0", 20) + std::string("\x01\0", 2), "runs past the end"},
      {"no-data", std::string("RIFF\x04\0\0\0WAVE", 12), "has no samples"},
  };
  for (const Case& c : cases) {
    const std::string path = tempPath(c.name);
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // readWav opens the file.
    std::ofstream(path, std::ios::binary) << c.bytes;
    engine::WavData d;
    std::string error;
    EXPECT_FALSE(engine::readWav(path, d, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    std::remove(path.c_str());
  }
  engine::WavWriter w;
  std::string error;
  EXPECT_FALSE(w.open("/nonexistent-folder/x.wav", error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}
