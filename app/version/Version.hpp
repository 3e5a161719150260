// The game's version: the project's number and the commit it was built from
// (both read at build time, so a copied or installed binary still knows them).
#pragma once

#include <string>

namespace app {

// "0.1.0".
const char* projectVersion();
// The commit as "269b1fb4a2c1", with "-modified" when the tree had changes;
// "" when the sources were not a git checkout and no commit was given.
const char* buildCommit();
// What `PROGRAM --version` prints: "PROGRAM 0.1.0 (commit 269b1fb4a2c1)"
// and the copyright and licence lines.
std::string versionText(const std::string& program);

}  // namespace app
