// A fresh world is a fresh engine: nothing one world was given or learnt
// reaches the next, and a world going away is still the current one until
// its last line is logged.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Asset.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "tests/support/EngineTest.hpp"

namespace {

// Says which world it saw as current when it went.
class Farewell : public engine::Component {
  GRENDIVAR_COMPONENT(Farewell)
 public:
  // Asks for the current world at the moment of destruction rather than remembering one, so the
  // logged id shows whether the dying world was still current.
  void OnDestroy() override {
    engine::Log::info("Farewell: gone from world " + std::to_string(engine::World::current().id()));
  }
};

// A service that logs from its destructor, made after the log like every other.
struct Chatty : engine::WorldService {
  explicit Chatty(engine::World&) {}
  ~Chatty() override { engine::Log::info("Chatty: service gone"); }
};

// Gives each test a folder of its own for content, so a note can be rewritten between worlds
// without touching other tests.
class FreshWorldTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/grendivar-fresh-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    EngineTest::SetUp();
  }
  void TearDown() override {
    // The world goes first, while its content folder still exists. The error_code overload below
    // keeps a failed removal from throwing.
    EngineTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  void writeNote(const std::string& text) { std::ofstream(folder_ + "/note.txt") << text; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

}  // namespace

GRENDIVAR_DEFINE_COMPONENT(Farewell, engine::Component)

namespace {

TEST_F(FreshWorldTest, NothingTheLastWorldWasGivenOrLoadedReachesTheNext) {
  // The first world: content, a loaded asset, a screen, a seed, a sink.
  writeNote("first");
  engine::Resources::setRoots({folder()});
  const engine::TextAsset* note = engine::TextAsset::load("note");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), "first");
  engine::Screen::setSize(640, 480);
  engine::Screen::setSimulatedInsets({10, 20, 30, 40});
  engine::Random::InitState(99);
  // Drawn right after seeding with 99, to be compared with a fresh world's first draw. The range
  // of 2^30 values makes an accidental match very unlikely.
  const int seededDraw = engine::Random::Range(0, 1 << 30);
  int heardByFirst = 0;
  // The sink holds a reference to a local of this test, so the counter would show it if a later
  // world still called it.
  engine::Log::addSink([&](engine::LogLevel, const std::string&) { ++heardByFirst; });
  const uint64_t first = engine::World::current().id();

  engine::World::reset();

  EXPECT_NE(engine::World::current().id(), first);
  EXPECT_TRUE(engine::Resources::roots().empty()) << "a fresh world is given its content again";
  // The same file name gets new text, so an asset kept from the first world would give itself away
  // by still reading "first".
  writeNote("second");
  engine::Resources::setRoots({folder()});
  note = engine::TextAsset::load("note");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), "second") << "the asset was read again, not kept from the last world";
  EXPECT_EQ(engine::Screen::width(), 1600);
  EXPECT_EQ(engine::Screen::height(), 800);
  EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 0, 1600, 800));
  const int freshDraw = engine::Random::Range(0, 1 << 30);
  // A second reset with no seeding in between: both fresh worlds must give the same first number,
  // and it must differ from the one drawn after seed 99.
  engine::World::reset();
  EXPECT_EQ(engine::Random::Range(0, 1 << 30), freshDraw) << "every world starts the shared numbers alike";
  EXPECT_NE(freshDraw, seededDraw);
  // The count is taken here because the first world may have logged to its sink while it was going
  // away; only lines after this point matter.
  const int before = heardByFirst;
  engine::Log::setEchoToStderr(false);
  engine::Log::info("a line of a later world");
  EXPECT_EQ(heardByFirst, before) << "the last world's sinks went with it";
}

TEST_F(FreshWorldTest, AWorldGoingAwayIsCurrentUntilItsLastLine) {
  engine::LogCapture capture;
  // The id is saved before the reset, since afterwards the current world is a different one.
  const uint64_t going = world().id();
  world().createGameObject("Leaving")->addComponent<Farewell>();
  // The returned service is not needed. Asking for it is what makes the world own a Chatty whose
  // destructor will log.
  world().service<Chatty>();
  step();

  engine::World::reset();

  ASSERT_EQ(capture.lines.size(), 2u);
  EXPECT_EQ(capture.lines[0].text, "Farewell: gone from world " + std::to_string(going));
  EXPECT_EQ(capture.lines[1].text, "Chatty: service gone") << "the log outlives the services made after it";
  engine::Log::setEchoToStderr(false);
  engine::Log::info("after the reset");
  EXPECT_EQ(capture.lines.size(), 2u) << "a capture hears only the world it was made in";
}

TEST_F(FreshWorldTest, ACaptureThatFollowsKeepsItsLinesAndHearsTheNewWorld) {
  engine::Log::info("before");
  // Unlike the bare World::reset() above, the fixture's own way to a new world keeps its log
  // listening and applies the test settings again.
  freshWorld();
  engine::Log::info("after");
  EXPECT_TRUE(log().contains("before"));
  EXPECT_TRUE(log().contains("after"));
  EXPECT_EQ(engine::Resources::roots(), testing_support::testWorldSettings().contentRoots)
      << "the fixture configures every world it makes";
}

}  // namespace
