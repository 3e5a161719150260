// Content lookups answer from each folder read once (FolderIndex): the
// answers must be the ones a stat in every root, in order, would give, and
// a file added after its folder was read must still be found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/FolderIndex.hpp"
#include "engine/core/Resources.hpp"
#include "tests/support/EngineTest.hpp"

namespace {

namespace fs = std::filesystem;

class FolderIndexTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    base_ = testing_support::scratchPath("grendivar-folder-index");
    fs::remove_all(base_);
    for (const char* dir : {"a/art/ui", "b/art/ui", "b/scenes"}) fs::create_directories(base_ / dir);
    touch("a/art/ui/both.png");
    touch("b/art/ui/both.png");
    touch("b/art/ui/second.png");
    touch("b/scenes/Main.json");
    touch("a/top.txt");
    fs::create_directories(base_ / "a/art/ui/folder.png");  // a folder is not a file
    fs::create_symlink(base_ / "b/scenes/Main.json", base_ / "a/linked.json");
    fs::create_symlink(base_ / "a/nowhere", base_ / "a/dangling.json");
  }
  void TearDown() override {
    fs::remove_all(base_);
    EngineTest::TearDown();
  }
  void touch(const std::string& relative) { std::ofstream(base_ / relative) << "x"; }
  std::vector<std::string> roots() const { return {(base_ / "a").string(), (base_ / "b").string()}; }

  fs::path base_;
};

TEST_F(FolderIndexTest, AnswersAsAStatInEveryRootInOrderWould) {
  engine::FolderIndex index(roots());
  const struct {
    const char* relative;
    int root;
  } cases[] = {
      {"art/ui/both.png", 0},     // the first root wins
      {"art/ui/second.png", 1},   // found in the second after the first lacks it
      {"scenes/Main.json", 1},    // a folder only the second root has
      {"top.txt", 0},             // at the top of a root
      {"linked.json", 0},         // a link to a file is a file
      {"dangling.json", -1},      // a link to nothing is not
      {"art/ui/folder.png", -1},  // a folder is not a file
      {"art/ui/none.png", -1},
      {"nowhere/at/all.png", -1},
      {"art/ui", -1},
      {"", -1},
      {"art/ui/", -1},
      {"../a/top.txt", -1},       // never out of the roots
      {"art/../top.txt", -1},
      {"/etc/passwd", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relative);
    EXPECT_EQ(index.find(c.relative), c.root);
    EXPECT_EQ(engine::Resources::findFileIn(roots(), c.relative),
              c.root < 0 ? std::string() : roots()[static_cast<size_t>(c.root)] + "/" + c.relative);
  }
}

TEST_F(FolderIndexTest, AFileAddedAfterItsFolderWasReadIsStillFound) {
  engine::Resources::setRoots(roots());
  EXPECT_EQ(engine::Resources::findFile("art/ui/later.png"), "");  // both folders read now
  touch("b/art/ui/later.png");
  EXPECT_EQ(engine::Resources::findFile("art/ui/later.png"), roots()[1] + "/art/ui/later.png");
  // The index itself knows the folder as it read it; forgetting reads it again.
  engine::FolderIndex& index = engine::Resources::folderIndex();
  EXPECT_EQ(index.find("art/ui/later.png"), -1);
  index.forget();
  EXPECT_EQ(index.find("art/ui/later.png"), 1);
}

TEST_F(FolderIndexTest, NewRootsAreReadAfresh) {
  engine::Resources::setRoots({roots()[1]});
  EXPECT_EQ(engine::Resources::findFile("art/ui/both.png"), roots()[1] + "/art/ui/both.png");
  engine::Resources::setRoots(roots());
  EXPECT_EQ(engine::Resources::findFile("art/ui/both.png"), roots()[0] + "/art/ui/both.png");
}

}  // namespace
