// Command-line options of the game binary.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  int frames = -1;              // -1: run until the window closes (headless: 1 frame)
  std::string screenshot;       // PNG of the last frame
  std::string contentDir;       // overrides the built-in content folder
  std::string scene;            // start here instead of the first scene
  unsigned long long seed = 20260101;
};

struct ParseResult {
  Options options;
  std::string error;  // non-empty: print it with the usage and exit 2
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
