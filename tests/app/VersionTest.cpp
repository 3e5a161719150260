/*
 * Checks what the build says of itself: the first line of the version text is the program's name,
 * the project's version and, only when the build knows its commit, that commit in brackets.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/version/Version.hpp"

namespace {

TEST(Version, TheProgramNamesItselfTheProjectsVersionAndTheCommit) {
  EXPECT_STREQ(app::projectVersion(), GRENDIVAR_PROJECT_VERSION);
  const std::string text = app::versionText("grendivar-savetool");
  // Without a newline find gives npos, and substr then takes the whole text.
  const std::string first = text.substr(0, text.find('\n'));
  const std::string commit = app::buildCommit();
  if (commit.empty())
    EXPECT_EQ(first, std::string("grendivar-savetool ") + GRENDIVAR_PROJECT_VERSION);
  else
    EXPECT_EQ(first, std::string("grendivar-savetool ") + GRENDIVAR_PROJECT_VERSION + " (commit " + commit + ")");
  // A commit is the abbreviated hash, marked when the tree had changes.
  EXPECT_EQ(commit.find_first_not_of("0123456789abcdef-modified"), std::string::npos) << commit;
  EXPECT_NE(text.find("MIT licence"), std::string::npos);
}

}  // namespace
