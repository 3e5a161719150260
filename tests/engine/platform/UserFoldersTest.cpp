/*
 * Checks how the pictures folder is found, first by parsing user-dirs text directly and then
 * through the application with real files and environment variables. The parser takes the text,
 * the variable name and the home folder and returns an empty string when there is no usable value.
 * The second part sets HOME for the whole test and varies the other variables in nested scopes,
 * each of which puts the old values back before the next begins.
 */
#include <string>

#include "engine/platform/Application.hpp"
#include "engine/platform/UserFolders.hpp"
#include "tests/engine/platform/PlatformTest.hpp"

namespace {

using testing_support::ScopedEnv;
using testing_support::writeFile;

TEST(UserFolders, TheFileIsReadTheWayItsWritersWriteIt) {
  // An empty expected value means "not set". Paths must be quoted and either absolute or begin
  // with $HOME and a slash, so "$HOMEWORK/x" is refused, and a trailing slash is dropped:
  // "/srv/pictures/" gives "/srv/pictures".
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ann/Pictures"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/pictures/\"\n", "/srv/pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" Pictures\"\n", "/home/ann/My \"Best\" Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/A\"\r\nXDG_PICTURES_DIR=\"$HOME/B\"\r\n", "/home/ann/B"},  // the last one wins
      {"  XDG_PICTURES_DIR=\"$HOME/Indented\"", "/home/ann/Indented"},
      // "not set", in the ways the format and its mistakes say it
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},
      {"XDG_PICTURES_DIR=\"$HOME\"\n", ""},
      {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},
      {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", ""},
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\" trailing\n", ""},
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
      {"XDG_PICTURES_DIRS=\"$HOME/Pictures\"\n", ""},
      {"# XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::userFolderFromText(c.text, "XDG_PICTURES_DIR", "/home/ann"), c.expected) << c.text;
  EXPECT_EQ(engine::userFolderFromText("XDG_PICTURES_DIR=\"$HOME/P\"", "XDG_PICTURES_DIR", ""), "")
      << "no home folder to put in";
}

class PicturesFolderTest : public testing_support::PlatformTest {};

TEST_F(PicturesFolderTest, TheEnvironmentComesFirstThenTheUserDirsFile) {
  const std::string home = temp() + "/home";
  writeFile(home + "/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
  ScopedEnv h("HOME", home.c_str());
  // Unset, so that the .config folder under HOME is the one searched, whatever the machine running
  // the test has set.
  ScopedEnv config("XDG_CONFIG_HOME", nullptr);
  {
    ScopedEnv pictures("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(engine::Application::picturesFolder(), home + "/Fotos");
  }
  {
    ScopedEnv pictures("XDG_PICTURES_DIR", "/data/shots/");
    EXPECT_EQ(engine::Application::picturesFolder(), "/data/shots");
  }
  {
    ScopedEnv pictures("XDG_PICTURES_DIR", "relative/shots");
    // The user-dirs file still names a valid folder here, so a bad variable is not skipped in
    // favour of the file.
    EXPECT_EQ(engine::Application::picturesFolder(), "") << "a relative folder is no folder";
  }
  {
    ScopedEnv pictures("XDG_PICTURES_DIR", nullptr);
    // The temporary string lives until the constructor has finished, and setenv copies the value,
    // so the pointer is not needed afterwards.
    ScopedEnv elsewhere("XDG_CONFIG_HOME", (temp() + "/other-config").c_str());
    writeFile(temp() + "/other-config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/mnt/pics\"\n");
    EXPECT_EQ(engine::Application::picturesFolder(), "/mnt/pics");
  }
  {
    ScopedEnv pictures("XDG_PICTURES_DIR", nullptr);
    // The file has to go first, since a folder of the same name takes its place to show that an
    // unreadable entry gives no folder.
    std::filesystem::remove(home + "/.config/user-dirs.dirs");
    std::filesystem::create_directories(home + "/.config/user-dirs.dirs");  // not a file
    EXPECT_EQ(engine::Application::picturesFolder(), "");
  }
}

}  // namespace
