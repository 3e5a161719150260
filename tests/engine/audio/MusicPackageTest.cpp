// Music that comes in a package after the game has started (the browser
// build): a listed piece that is not there yet waits in silence, starts when
// the package is reported, and a lost package is one line and silence.
#include "engine/audio/MusicPackage.hpp"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "tests/engine/audio/AudioTestClips.hpp"
#include "tests/support/EngineTest.hpp"

using engine::Audio;
using engine::MusicPackage;
namespace fs = std::filesystem;

namespace {

// A content root whose list names two pieces that come later and whose
// files are not there yet; the build's content after it, for the rest.
class MusicPackageTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    MusicPackage::reset();
    EngineTest::SetUp();
  }
  void TearDown() override {
    MusicPackage::reset();
    EngineTest::TearDown();
    fs::remove_all(root_);
  }
  void configureWorld() override {
    fs::create_directories(root_ / "audio/music");
    std::ofstream(root_ / MusicPackage::kListFile) << "# what the music package brings\n"
                                                   << "audio/music/first\r\naudio/music/second\n\n";
    std::vector<std::string> roots{root_.string()};
    for (const std::string& r : testing_support::testWorldSettings().contentRoots) roots.push_back(r);
    engine::Resources::setRoots(roots);
  }
  Audio& audio() { return Audio::current(); }
  // One 1/60 s game frame and the sound it makes.
  std::vector<float> frame() {
    step();
    std::vector<float> out;
    audio().render(out, audio().framesFor(1.0 / 60));
    return out;
  }
  float loudest(int frames) {
    float p = 0;
    for (int i = 0; i < frames; ++i) p = std::max(p, audio_test::peak(frame()));
    return p;
  }
  // What unpacking the package does: the piece's file appears (a real
  // piece of the build, so it decodes).
  void unpack(const char* name) {
    fs::copy_file(engine::Resources::findFile("audio/music/title.ogg"), root_ / "audio/music" / (std::string(name) + ".ogg"),
                  fs::copy_options::overwrite_existing);
  }
  int lines(const std::string& text) { return log().count(text); }

  fs::path root_ = testing_support::scratchPath("grendivar-music-package");
};

TEST_F(MusicPackageTest, APieceOnItsWayIsSilenceWithOneLineAndTheLastAskedForStartsWhenThePackageArrives) {
  if (!engine::hasOggVorbisDecoder()) GTEST_SKIP() << "built without a Vorbis decoder";
  audio().setOutputActive(true);
  audio().playMusic("audio/music/first");
  EXPECT_EQ(loudest(90), 0.0f);
  EXPECT_EQ(lines("Audio: the sound 'audio/music/first' is not here yet; it plays once the music package arrives"), 1);
  EXPECT_EQ(lines("is not played"), 0);
  // The scene changes before the package comes: its piece waits too.
  audio().playMusic("audio/music/second");
  EXPECT_EQ(loudest(30), 0.0f);
  EXPECT_EQ(lines("is not here yet"), 2);
  // The files are there before the page's report: the audio does not look
  // for them every frame, so nothing starts until the page says so.
  unpack("first");
  unpack("second");
  EXPECT_EQ(loudest(30), 0.0f);
  EXPECT_EQ(audio().mixer().music(), nullptr);
  MusicPackage::report(200);
  EXPECT_TRUE(log().contains("Audio: the music package has arrived"));
  const float heard = loudest(60);
  ASSERT_NE(audio().mixer().music(), nullptr);
  EXPECT_EQ(audio().mixer().music()->path, "audio/music/second");
  EXPECT_GT(heard, 0.01f);
  // The first piece was waiting too: it loads when asked for again.
  audio().playMusic("audio/music/first", 0);
  frame();
  ASSERT_NE(audio().mixer().music(), nullptr);
  EXPECT_EQ(audio().mixer().music()->path, "audio/music/first");
  EXPECT_EQ(lines("is not here yet"), 2);
  EXPECT_EQ(lines("is not played"), 0);
}

TEST_F(MusicPackageTest, ALostPackageIsOneLineAndTheGameGoesOnWithItsEffects) {
  struct Case {
    int status;
    const char* why;
  } cases[] = {
      {404, "(HTTP 404)"},
      {0, "(no answer from the server)"},
      {-1, "(it came but could not be unpacked)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    MusicPackage::reset();
    freshWorld();
    log().lines.clear();
    audio().setOutputActive(true);
    audio().addClip("fx", audio_test::dc(0.2f, 5.0));
    audio().playMusic("audio/music/first");
    frame();
    MusicPackage::report(c.status);
    EXPECT_EQ(MusicPackage::state(), MusicPackage::State::Lost);
    EXPECT_EQ(lines(std::string("Audio: the music package did not arrive ") + c.why +
                    "; the game goes on without music"),
              1);
    EXPECT_EQ(loudest(30), 0.0f);
    // Another scene's piece from the lost package: no line of its own.
    audio().playMusic("audio/music/second");
    EXPECT_EQ(loudest(30), 0.0f);
    EXPECT_EQ(lines("is not played"), 0);
    EXPECT_EQ(lines("Audio:"), 2) << "the first piece's wait and the package's loss, nothing else";
    audio().playEffect("fx");
    EXPECT_NEAR(audio_test::peak(frame()), 0.2f, 1e-4f);
  }
}

TEST_F(MusicPackageTest, OnlyListedPiecesWaitAndAnArrivedPackageWithoutThePieceIsAMissingSound) {
  audio().setOutputActive(true);
  audio().playMusic("audio/music/unlisted");
  EXPECT_EQ(lines("Audio: the sound 'audio/music/unlisted' is not played: missing"), 1);
  // The game has a piece that is on its way, as it has one that is here.
  EXPECT_TRUE(audio().hasSound("audio/music/first"));
  EXPECT_TRUE(audio().hasSound("audio/music/title"));
  EXPECT_FALSE(audio().hasSound("audio/music/unlisted"));
  EXPECT_FALSE(audio().hasSound("audio/music"));
  EXPECT_FALSE(audio().hasSound(""));
  MusicPackage::report(200);
  audio().playMusic("audio/music/first");  // the list promised it, the package did not bring it
  frame();
  EXPECT_EQ(lines("Audio: the sound 'audio/music/first' is not played: missing"), 1);
  EXPECT_EQ(lines("is not here yet"), 0);
}

}  // namespace
