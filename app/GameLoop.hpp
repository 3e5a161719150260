// The two ways the game runs: in a window with the real clock, or headless
// with fixed 1/60 s frames drawn into an off-screen picture (deterministic,
// for tests, screenshots and replays). Both draw with the same renderer.
#pragma once

#include <string>

#include "app/Options.hpp"

namespace app {

// Exit statuses of the binary.
enum ExitStatus { kExitOk = 0, kExitContent = 1, kExitUsage = 2, kExitNoDisplay = 3, kExitScreenshot = 4 };

int runHeadless(const Options& options, const std::string& firstScene);
int runWindow(const Options& options, const std::string& firstScene);

// "<app data>/Resources/screenshot/<local time>.png" for a screenshot key press.
std::string screenshotPath();

}  // namespace app
