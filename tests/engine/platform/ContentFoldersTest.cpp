/*
 * Checks how the program decides which folders its content is read from, and whether the drawn
 * pictures listed there are present. Each test lays out folders and small files under a temporary
 * folder and looks at the roots, the development flag and the error that come back. A search that
 * succeeds has an empty error, and one that fails has no roots. The picture tests add a list and
 * two pictures to the same tree, spread over two roots, and there an empty report means that
 * nothing is missing.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/ContentFolders.hpp"
#include "tests/engine/platform/PlatformTest.hpp"

namespace {

using engine::ContentLocation;
using engine::ContentSearch;
using testing_support::ScopedEnv;
using testing_support::writeFile;

// A pretend file system under the test's folder: an install (prefix/bin and
// prefix/share/grendivar), a development build (build/ beside src/content)
// and a folder the build was configured to install into.
class ContentFoldersTest : public testing_support::PlatformTest {
 protected:
  // Only folders are made here. The development file is left to the tests that want one, since its
  // presence changes which place answers. configured/nowhere is not created, so it can serve as a
  // missing folder.
  void SetUp() override {
    PlatformTest::SetUp();
    for (const char* d : {"prefix/bin", "prefix/share/grendivar", "src/content", "build/content", "configured/grendivar",
                          "elsewhere", "bare/bin"})
      std::filesystem::create_directories(path(d));
  }
  std::string path(const std::string& rel) const { return temp() + "/" + rel; }
  // The given folders are passed on as they are, so callers put them through path() first. The
  // other two are relative names that are completed here.
  ContentLocation find(std::vector<std::string> given, const std::string& program, const std::string& installed) const {
    ContentSearch s;
    s.given = std::move(given);
    // An empty name has to stay empty to mean "not known". Through path() it would become the
    // temporary folder itself, which exists.
    s.programFolder = program.empty() ? "" : path(program);
    s.installedFolder = installed.empty() ? "" : path(installed);
    return engine::locateContent(s);
  }
  void writeDevelopmentFile(const std::string& text) { writeFile(path("build/grendivar-content.txt"), text); }
};

TEST_F(ContentFoldersTest, EachPlaceIsAskedInTurnAndTheFirstThatAnswersDecides) {
  // The file stays in place for all rows, so the first row also shows given folders winning over
  // it. Seen from build/, "../src/content" has to come back as src/content with the ".." resolved,
  // because the roots are compared as text.
  writeDevelopmentFile("# the build's own\n../src/content\ncontent\n");
  struct Case {
    const char* what;
    std::vector<std::string> given;
    const char* program;
    const char* installed;
    std::vector<std::string> roots;
    bool development;
  } cases[] = {
      {"given folders win over everything", {"elsewhere", "src/content"}, "build", "configured/grendivar",
       {"elsewhere", "src/content"}, false},
      {"a development build reads its file, relative to itself", {}, "build", "configured/grendivar",
       {"src/content", "build/content"}, true},
      {"an install finds share/grendivar beside bin/", {}, "prefix/bin", "configured/grendivar",
       {"prefix/share/grendivar"}, false},
      {"a program with nothing beside it uses the configured folder", {}, "bare/bin", "configured/grendivar",
       {"configured/grendivar"}, false},
      {"no program folder known: the configured folder", {}, "", "configured/grendivar", {"configured/grendivar"}, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> given;
    for (const std::string& g : c.given) given.push_back(path(g));
    ContentLocation found = find(given, c.program, c.installed);
    std::vector<std::string> expected;
    for (const std::string& r : c.roots) expected.push_back(path(r));
    // The order of the roots is compared too, not just which folders are in the list.
    EXPECT_EQ(found.roots, expected) << c.what << ": " << found.error;
    EXPECT_EQ(found.development, c.development) << c.what;
    EXPECT_EQ(found.error, "") << c.what;
  }
}

// A place answers wholly or not at all, and a failure does not move on to the next place. In the
// first row "elsewhere" exists, and prefix/bin has a share folder beside it, yet the missing
// "gone" leaves no roots.
TEST_F(ContentFoldersTest, APlaceThatCannotAnswerWhollyIsAnErrorNamingWhatIsMissing) {
  struct Case {
    const char* what;
    const char* devFile;  // nullptr: none
    std::vector<std::string> given;
    const char* program;
    const char* installed;
    const char* mentions;
  } cases[] = {
      {"a given folder that is not there", nullptr, {"elsewhere", "gone"}, "prefix/bin", "configured/grendivar",
       "/gone' is not there"},
      {"a development file naming a folder that is gone", "../src/content\nvanished\n", {}, "build",
       "configured/grendivar", "names '"},
      {"a development file naming nothing", "# nothing here\n\n", {}, "build", "configured/grendivar",
       "names no content folder"},
      {"no place at all", nullptr, {}, "bare/bin", "configured/nowhere", "no content found"},
  };
  for (const Case& c : cases) {
    // A file left by the row before would still decide the answer. Removing one that does not
    // exist is no error, so the first row passes here as well.
    std::filesystem::remove(path("build/grendivar-content.txt"));
    if (c.devFile) writeDevelopmentFile(c.devFile);
    std::vector<std::string> given;
    for (const std::string& g : c.given) given.push_back(path(g));
    ContentLocation found = find(given, c.program, c.installed);
    EXPECT_TRUE(found.roots.empty()) << c.what;
    EXPECT_NE(found.error.find(c.mentions), std::string::npos) << c.what << ": '" << found.error << "'";
  }
  // The places tried are named, so that a player can tell what to fix.
  ContentLocation none = find({}, "bare/bin", "configured/nowhere");
  // The share folder is looked for beside the program's own folder, so bare/bin leads to
  // bare/share.
  EXPECT_NE(none.error.find(path("bare/share/grendivar")), std::string::npos) << none.error;
  EXPECT_NE(none.error.find(path("configured/nowhere")), std::string::npos) << none.error;
  EXPECT_NE(none.error.find("--content"), std::string::npos) << none.error;
}

TEST_F(ContentFoldersTest, TheDevelopmentFileToleratesCommentsBlanksAndWindowsLineEnds) {
  // Covers a comment, an empty line, a relative name with blanks on both sides and an absolute
  // path used as it stands. A carriage return left on a line would become part of the folder's
  // name.
  writeDevelopmentFile("# written by the build\r\n\r\n   ../src/content  \r\n" + path("build/content") + "\r\n");
  ContentLocation found = find({}, "build", "");
  EXPECT_EQ(found.roots, (std::vector<std::string>{path("src/content"), path("build/content")})) << found.error;
}

TEST_F(ContentFoldersTest, TheEnvironmentGivesFoldersOnlyWhenTheCommandLineGivesNone) {
  // Splitting at the colons gives four pieces, two of them empty: one from the double colon and
  // one from the colon at the end. Only the two real folders are to remain.
  ScopedEnv env("GRENDIVAR_CONTENT_DIR", (path("elsewhere") + "::" + path("src/content") + ":").c_str());
  ContentSearch fromEnv = engine::defaultContentSearch({}, "/usr/share/grendivar");
  EXPECT_EQ(fromEnv.given, (std::vector<std::string>{path("elsewhere"), path("src/content")}));
  EXPECT_EQ(fromEnv.installedFolder, "/usr/share/grendivar");
  EXPECT_FALSE(fromEnv.programFolder.empty()) << "the test binary knows where it is";
  // The variable is still set here. The command line replaces its folders instead of adding to
  // them, and "mine" is kept as written.
  ContentSearch fromArgs = engine::defaultContentSearch({"mine"}, "");
  EXPECT_EQ(fromArgs.given, std::vector<std::string>{"mine"});
}

class DrawnArtTest : public ContentFoldersTest {
 protected:
  // The list and the button lie in the build's root, the robot's head in the source root, so
  // neither root holds everything.
  void SetUp() override {
    ContentFoldersTest::SetUp();
    writeFile(path("build/content/drawn-art.list"), "ui/button.png\nrobot/head.png\n");
    writeFile(path("build/content/ui/button.png"), "png");
    writeFile(path("src/content/robot/head.png"), "png");
  }
  std::vector<std::string> roots() const { return {path("src/content"), path("build/content")}; }
};

// A list in one root may name a picture that lies in another: robot/head.png is listed under
// build/content and found under src/content.
TEST_F(DrawnArtTest, EveryListedPictureFoundInAnyRootIsEnough) {
  EXPECT_EQ(engine::checkDrawnArt(roots()), "");
}

TEST_F(DrawnArtTest, MissingPicturesOrAMissingListAreReported) {
  // With the button gone, one of the two listed pictures is missing, and the report gives both
  // numbers and the first missing name.
  std::filesystem::remove(path("build/content/ui/button.png"));
  std::string missing = engine::checkDrawnArt(roots());
  EXPECT_NE(missing.find("1 of the 2 drawn pictures"), std::string::npos) << missing;
  EXPECT_NE(missing.find("the first: ui/button.png"), std::string::npos) << missing;

  // This root holds a picture but no list, and it is the list that counts.
  std::string sourceOnly = engine::checkDrawnArt({path("src/content")});
  EXPECT_NE(sourceOnly.find("has no drawn art"), std::string::npos) << sourceOnly;

  // A list of blank lines is reported differently from a list that is not there.
  writeFile(path("build/content/drawn-art.list"), "\n\n");
  EXPECT_NE(engine::checkDrawnArt(roots()).find("lists no pictures"), std::string::npos);
}

TEST_F(DrawnArtTest, TheListCannotPointOutsideTheContent) {
  // The files are there, but reached only by leaving the roots: missing.
  writeFile(path("outside.png"), "png");
  // Both roots lie two levels down, so "../../outside.png" reaches the file from either of them.
  // The second entry names the same file by its absolute path, and both count as missing.
  writeFile(path("build/content/drawn-art.list"), "../../outside.png\n" + path("outside.png") + "\n");
  std::string report = engine::checkDrawnArt(roots());
  EXPECT_NE(report.find("2 of the 2"), std::string::npos) << report;
}

}  // namespace
