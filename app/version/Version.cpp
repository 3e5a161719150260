#include "app/version/Version.hpp"

// Written by cmake/WriteVersion.cmake at every build, changed only when the
// commit does.
#include "grendivar_build_version.h"

namespace app {

const char* projectVersion() { return GRENDIVAR_BUILD_VERSION; }
const char* buildCommit() { return GRENDIVAR_BUILD_COMMIT; }

std::string versionText(const std::string& program) {
  std::string commit = buildCommit();
  return program + " " + projectVersion() + (commit.empty() ? "" : " (commit " + commit + ")") +
         "\n"
         "Copyright (c) 2026 the Grendivar developers.\n"
         "Free software under the MIT licence; there is NO WARRANTY.\n";
}

}  // namespace app
