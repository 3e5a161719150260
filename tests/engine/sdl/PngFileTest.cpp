// PNG files in and out (engine/sdl/PngFile): every kind of PNG comes out as
// the same 8-bit RGBA, with the file's own values, and what is written
// reads back to the byte.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sdl/PngFile.hpp"
#include "tests/support/EngineTest.hpp"

namespace {

namespace fs = std::filesystem;

// Checks PNG reading and writing through real files in a scratch folder that is emptied before and
// removed after each test. Known bytes or a surface built in memory go to disk, `loadPng` reads
// them back, and `pixels` flattens the result to a list that can be compared with the expected
// values. Failures are checked through the return value together with the reason left in `why`.
// The tests free each surface they get from `loadPng` or SDL themselves.
class PngFileTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir_ = testing_support::scratchPath("grendivar-png");
    // A run that was cut short may have left files here; the missing-file case relies on an empty
    // folder.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    EngineTest::TearDown();
  }
  // Turns each pair of hex digits into one byte, so "89" becomes 137, and returns the file's path.
  // An odd last digit is dropped, and `std::stoi` throws on a pair that does not start with a hex
  // digit. The stream is a temporary, so the file is closed before the path is returned.
  std::string writeHex(const std::string& name, const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    const std::string file = (dir_ / name).string();
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  // Goes row by row through `pitch`, since a row may be padded beyond its `w * 4` bytes. Only for
  // a surface with four bytes a pixel; the order is R, G, B, A only if the format is RGBA32.
  static std::vector<int> pixels(SDL_Surface* s) {
    std::vector<int> out;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w * 4; ++x) out.push_back(static_cast<const Uint8*>(s->pixels)[y * s->pitch + x]);
    return out;
  }
  fs::path dir_;
};

TEST_F(PngFileTest, EveryKindOfPngReadsAsEightBitRgba) {
  // Small files made for the cases the game's own art does not have (it is
  // all 8-bit RGB and RGBA): the expected values are the files' own.
  const struct {
    const char* name;
    const char* hex;
    int w, h;
    std::vector<int> rgba;
  } cases[] = {
      {"palette with a transparent entry",
       "89504e470d0a1a0a0000000d4948445200000002000000010803000000c3fc8fb800000006504c5445ff000000ff00d287ef7100000001"
       "74524e530040e6d8660000000b49444154789c636060040000040002bf7a3f4a0000000049454e44ae426082",
       2, 1, {255, 0, 0, 0, 0, 255, 0, 255}},
      {"grey",
       "89504e470d0a1a0a0000000d4948445200000002000000010800000000d14920560000000b49444154789c6370380000014301010511"
       "777c0000000049454e44ae426082",
       2, 1, {0x40, 0x40, 0x40, 255, 0xC0, 0xC0, 0xC0, 255}},
      {"grey and alpha",
       "89504e470d0a1a0a0000000d49484452000000020000000108040000005e2bb7010000000d49444154789c631068f8f01f0004a40280"
       "f61b7ac20000000049454e44ae426082",
       2, 1, {0x10, 0x10, 0x10, 0x80, 0xF0, 0xF0, 0xF0, 0xFF}},
      {"16 bits a channel, cut to 8",
       "89504e470d0a1a0a0000000d4948445200000001000000011002000000c0e78f9d0000000f49444154789c631032597df63f03000888"
       "02be660365970000000049454e44ae426082",
       1, 1, {0x12, 0xAB, 0xFF, 255}},
      {"interlaced",
       "89504e470d0a1a0a0000000d49484452000000010000000108060000016812f41f0000000d49444154789c636064626601000019000b"
       "e75a46a40000000049454e44ae426082",
       1, 1, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    SDL_Surface* s = engine::sdl::loadPng(writeHex("case.png", c.hex), why);
    // Stops here on a null surface, because the checks below read through it.
    ASSERT_NE(s, nullptr) << why;
    EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(s->w, c.w);
    EXPECT_EQ(s->h, c.h);
    EXPECT_EQ(pixels(s), c.rgba);
    SDL_FreeSurface(s);
  }
}

TEST_F(PngFileTest, WhatIsWrittenReadsBackToTheByteInAnyFormat) {
  // The second format packs its channels in another order, so the writer cannot just copy the
  // surface's bytes.
  for (const Uint32 format : {static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32), static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888)}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, format);
    ASSERT_NE(s, nullptr);
    std::vector<int> want;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        // Each pixel differs: x = 1, y = 1 gives 40, 100, 7, 0. The clear middle column keeps its
        // colour, so a writer that drops or premultiplies colour under zero alpha fails.
        const Uint8 r = static_cast<Uint8>(40 * x), g = static_cast<Uint8>(100 * y), b = 7, a = static_cast<Uint8>(x == 1 ? 0 : 200 + y);
        // `pitch` counts bytes, the pointer steps by four.
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, r, g, b, a);
        want.insert(want.end(), {r, g, b, a});
      }
    std::string why;
    const std::string file = (dir_ / "out.png").string();
    ASSERT_TRUE(engine::sdl::savePng(s, file, why)) << why;
    SDL_FreeSurface(s);
    SDL_Surface* back = engine::sdl::loadPng(file, why);
    ASSERT_NE(back, nullptr) << why;
    EXPECT_EQ(pixels(back), want);
    SDL_FreeSurface(back);
  }
}

TEST_F(PngFileTest, FilesThatAreNotPicturesSayWhy) {
  const struct {
    const char* name;
    const char* hex;  // nullptr: no file at all
    // Text the reason must contain. An empty string is found in any text, so the cut file only
    // needs some reason.
    const char* said;
  } cases[] = {
      {"none.png", nullptr, "cannot open"},
      {"text.png", "68656c6c6f20776f726c64", "is not a PNG file"},
      {"short.png", "89504e47", "is not a PNG file"},
      // The grey file cut in its picture data.
      {"cut.png", "89504e470d0a1a0a0000000d4948445200000002000000010800000000d14920560000000b49444154789c6370", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = c.hex ? writeHex(c.name, c.hex) : (dir_ / c.name).string();
    // Fresh for each case, so an earlier reason cannot satisfy the checks.
    std::string why;
    EXPECT_EQ(engine::sdl::loadPng(file, why), nullptr);
    EXPECT_FALSE(why.empty());
    EXPECT_NE(why.find(c.said), std::string::npos) << why;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  std::string why;
  // The parent folders do not exist, and saving is expected to fail rather than create them.
  EXPECT_FALSE(engine::sdl::savePng(s, (dir_ / "no/such/folder/x.png").string(), why));
  EXPECT_NE(why.find("cannot open"), std::string::npos) << why;
  SDL_FreeSurface(s);
}

}  // namespace
