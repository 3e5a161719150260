// Pictures decoded ahead on the decoder's thread: handed over once, with the
// pixels the texture cache would have decoded itself; files asked for by
// the cache first are left to it; a drawn frame looks the same either way.
#include <cstring>
#include <filesystem>
#include <fstream>

#include <SDL.h>

#include "engine/core/Asset.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/sdl/PictureDecoder.hpp"
#include "engine/sdl/TextureCache.hpp"
#include "tests/engine/sdl/RenderTest.hpp"

namespace {

using engine::sdl::PictureDecoder;
using testing_support::Rgba;

const Rgba kOpaqueRed{255, 0, 0, 255}, kHalfClearBlue{0, 0, 255, 128};

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                    static_cast<size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

class PictureDecoderTest : public testing_support::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the browser build has no threads and decodes nothing ahead";
#endif
    // Left half red, right half half-transparent blue: a decoder that got
    // the channel order or the alpha wrong shows.
    writePicture("test/halves", 8, 4, [](int x, int) { return x < 4 ? kOpaqueRed : kHalfClearBlue; });
    writePicture("test/other", 3, 3, [](int, int) { return kOpaqueRed; });
  }
  std::string file(const std::string& name) const { return temp() + "/content/" + name + ".png"; }
};

TEST_F(PictureDecoderTest, APictureDecodedAheadIsHandedOverOnceWithTheSamePixels) {
  PictureDecoder decoder;
  decoder.decodeFiles({file("test/halves"), file("test/other"), file("test/halves")});
  decoder.wait();
  SDL_Surface* ahead = decoder.take(file("test/halves"));
  SDL_Surface* here = PictureDecoder::decode(file("test/halves"));
  ASSERT_NE(ahead, nullptr);
  EXPECT_EQ(ahead->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
  EXPECT_TRUE(samePixels(ahead, here));
  EXPECT_EQ(decoder.take(file("test/halves")), nullptr) << "handed over once; the next caller decodes it";
  const PictureDecoder::Counts c = decoder.counts();
  EXPECT_EQ(c.decoded, 2) << "each file once, though asked for twice";
  EXPECT_EQ(c.taken, 1);
  EXPECT_EQ(c.missed, 1);
  SDL_FreeSurface(ahead);
  SDL_FreeSurface(here);
  // test/other is never taken: the decoder frees it (the sanitizer build sees a leak otherwise).
}

TEST_F(PictureDecoderTest, AFileTheCallerAskedForFirstIsLeftToIt) {
  PictureDecoder decoder;
  EXPECT_EQ(decoder.take(file("test/other")), nullptr);
  decoder.decodeFiles({file("test/other"), file("test/missing"), temp() + "/content/not-a-picture.png"});
  decoder.wait();
  const PictureDecoder::Counts c = decoder.counts();
  EXPECT_EQ(c.decoded, 0) << "the caller decoded test/other already; the other two cannot be read";
  EXPECT_EQ(c.missed, 1);
  EXPECT_EQ(decoder.take(file("test/missing")), nullptr);
}

TEST_F(PictureDecoderTest, AScenesPicturesAreFoundAndDecodedOnTheWorker) {
  std::filesystem::create_directories(temp() + "/content/scenes");
  std::ofstream(temp() + "/content/scenes/Ahead.json")
      << R"({"name": "Ahead", "objects": [{"name": "Q", "components": [{"type": "SpriteRenderer", "sprite": "test/halves"}]}]})";
  PictureDecoder decoder;
  decoder.decodeScene(engine::Resources::roots(), "Ahead");
  decoder.wait();
  EXPECT_EQ(decoder.counts().decoded, 1);
  SDL_Surface* s = decoder.take(file("test/halves"));
  EXPECT_NE(s, nullptr);
  SDL_FreeSurface(s);
}

TEST_F(PictureDecoderTest, TheCacheDrawsAPictureDecodedAheadAsItDrawsItsOwn) {
  addCamera();
  auto* go = world().createGameObject("Halves");
  auto* r = go->addComponent<engine::SpriteRenderer>();
  r->sprite = engine::Sprite::loadForContent("test/halves");
  go->transform().setLocalScale({10, 10, 1});  // 80 x 40 pixels on screen
  drawFrame();
  const Rgba left = pixelAtWorld(-0.2f, 0), right = pixelAtWorld(0.2f, 0);

  // A second renderer (a fresh cache) with a decoder that has the picture.
  PictureDecoder decoder;
  decoder.decodeFiles({file("test/halves")});
  decoder.wait();
  remakeRenderer();
  renderer().textures().setDecoder(&decoder);
  drawFrame();
  EXPECT_EQ(decoder.counts().taken, 1);
  EXPECT_TRUE(testing_support::near(pixelAtWorld(-0.2f, 0), left)) << pixelAtWorld(-0.2f, 0) << " vs " << left;
  EXPECT_TRUE(testing_support::near(pixelAtWorld(0.2f, 0), right)) << pixelAtWorld(0.2f, 0) << " vs " << right;
  renderer().textures().setDecoder(nullptr);
}

}  // namespace
