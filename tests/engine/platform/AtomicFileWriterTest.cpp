// The file writer's worker thread: writes land in the order asked for, the
// outcome (failures with their reason) comes back on the main thread at a
// frame start, at wait() or when the world goes, and the world never goes
// with a write still in flight.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/AtomicFileWriter.hpp"
#include "tests/engine/platform/PlatformTest.hpp"

namespace {

namespace fs = std::filesystem;
using engine::AtomicFileWriter;

#if defined(__EMSCRIPTEN__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
using testing_support::readFile;
using testing_support::writeFile;

struct Heard {
  std::string tag;
  AtomicFileWriter::Outcome outcome;
  std::thread::id thread;
};

class AtomicFileWriterTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    dir_ = temp() + "/files";
    fs::create_directories(dir_);
  }
  std::string file(const std::string& name) const { return dir_ + "/" + name; }
  AtomicFileWriter::Done hear(const std::string& tag) {
    return [this, tag](const AtomicFileWriter::Outcome& o) { heard_.push_back({tag, o, std::this_thread::get_id()}); };
  }
  std::vector<std::string> namesIn() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // Enough bytes that the write is still going when the caller moves on.
  static std::string big(char c) { return std::string(4 << 20, c); }

  std::string dir_;
  std::vector<Heard> heard_;
};

TEST_F(AtomicFileWriterTest, TwoWritesInARowLeaveTheSecondAndHandBackBothInOrder) {
  AtomicFileWriter& writer = AtomicFileWriter::current();
  writer.write(file("save"), big('a'), hear("first"));
  // Pending until handed back, however soon the worker is done with it (a
  // browser build writes and hands back at once).
  EXPECT_EQ(writer.pending(), kThreads);
  EXPECT_EQ(heard_.size(), kThreads ? 0u : 1u);
  writer.write(file("save"), "second", hear("second"));
  // The second write began only once the first was over and handed back.
  ASSERT_EQ(heard_.size(), kThreads ? 1u : 2u);
  EXPECT_EQ(heard_[0].tag, "first");
  EXPECT_TRUE(heard_[0].outcome.written) << heard_[0].outcome.error;
  writer.wait();
  EXPECT_FALSE(writer.pending());
  ASSERT_EQ(heard_.size(), 2u);
  EXPECT_EQ(heard_[1].tag, "second");
  EXPECT_TRUE(heard_[1].outcome.written) << heard_[1].outcome.error;
  EXPECT_EQ(readFile(file("save")), "second");
  EXPECT_EQ(namesIn(), std::vector<std::string>{"save"});  // no temporary left
  writer.wait();  // nothing in flight: nothing handed back twice
  EXPECT_EQ(heard_.size(), 2u);
}

TEST_F(AtomicFileWriterTest, TheOutcomeComesBackOnTheMainThreadAtTheNextFrameStart) {
  AtomicFileWriter& writer = AtomicFileWriter::current();
  const size_t hooks = world().hookCount();
  writer.write(file("save"), "bytes", hear("it"));
#if defined(__EMSCRIPTEN__)
  // No threads: written and handed back at once.
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_FALSE(writer.pending());
#else
  // Only the frame hands the outcome back; the worker ending does not.
  for (int i = 0; i < 60000 && !writer.finished(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(writer.finished());
  EXPECT_TRUE(writer.pending());
  EXPECT_TRUE(heard_.empty());
  EXPECT_EQ(world().hookCount(), hooks + 1);
  world().step(1.0f / 60.0f);
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_FALSE(writer.pending());
#endif
  EXPECT_EQ(heard_[0].thread, std::this_thread::get_id());
  EXPECT_TRUE(heard_[0].outcome.written) << heard_[0].outcome.error;
  EXPECT_EQ(readFile(file("save")), "bytes");
  // The writer looks for outcomes only while one is due.
  EXPECT_EQ(world().hookCount(), hooks);
  world().step(1.0f / 60.0f);
  EXPECT_EQ(heard_.size(), 1u);
}

TEST_F(AtomicFileWriterTest, AFailedWriteHandsBackItsReasonAndLeavesTheOldFile) {
  struct Case {
    const char* what;
    std::string path;
    const char* reason;
  };
  fs::create_directories(file("a-folder"));
  writeFile(file("a-folder/inside"), "kept");
  const Case cases[] = {
      {"no such folder", file("missing/save"), "cannot create "},
      {"a folder in the file's place", file("a-folder"), "cannot rename "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heard_.clear();
    AtomicFileWriter::current().write(c.path, "new", hear(c.what));
    AtomicFileWriter::current().wait();
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_FALSE(heard_[0].outcome.written);
    EXPECT_EQ(heard_[0].outcome.error.rfind(c.reason, 0), 0u) << heard_[0].outcome.error;
  }
  EXPECT_EQ(readFile(file("a-folder/inside")), "kept");
  EXPECT_EQ(namesIn(), std::vector<std::string>{"a-folder"});
}

TEST_F(AtomicFileWriterTest, TheWorldGoesOnlyOnceTheWriteInFlightIsOnDiskAndHeard) {
  AtomicFileWriter::current().write(file("save"), big('z'), [this](const AtomicFileWriter::Outcome& o) {
    heard_.push_back({"last", o, std::this_thread::get_id()});
    engine::Log::info(o.written ? "written before the world went" : "not written: " + o.error);
  });
  engine::World::reset();
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_TRUE(heard_[0].outcome.written) << heard_[0].outcome.error;
  EXPECT_EQ(readFile(file("save")), big('z'));
  EXPECT_EQ(namesIn(), std::vector<std::string>{"save"});
  // The log outlives the writer, so the teardown's outcome is still heard.
  EXPECT_TRUE(log().contains("written before the world went"));
}

TEST_F(AtomicFileWriterTest, AnOutcomeMayAskForTheNextWrite) {
  AtomicFileWriter& writer = AtomicFileWriter::current();
  // A failed write tried again elsewhere, from its own outcome.
  writer.write(file("missing/save"), "retry", [&](const AtomicFileWriter::Outcome& o) {
    heard_.push_back({"failed", o, std::this_thread::get_id()});
    writer.write(file("save"), "retry", hear("again"));
  });
  writer.wait();
  writer.wait();
  ASSERT_EQ(heard_.size(), 2u);
  EXPECT_FALSE(heard_[0].outcome.written);
  EXPECT_TRUE(heard_[1].outcome.written) << heard_[1].outcome.error;
  EXPECT_EQ(readFile(file("save")), "retry");
}

}  // namespace
