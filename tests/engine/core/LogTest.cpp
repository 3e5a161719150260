#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "tests/support/EngineTest.hpp"

namespace {

using engine::Log;
using engine::LogLevel;

// --log-level and -q thin out what a player sees on stderr; tests and the
// game's own sinks still hear every line.
TEST(LogEchoLevel, OnlyLinesAtOrAboveTheLevelReachStderrWhileSinksHearThemAll) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "a browser build's stderr is the runtime's console, which the test cannot take over";
#endif
  struct Case {
    LogLevel lowest;
    bool info, warning, error;
  } cases[] = {
      {LogLevel::Info, true, true, true},
      {LogLevel::Warning, false, true, true},
      {LogLevel::Error, false, false, true},
  };
  for (const Case& c : cases) {
    testing_support::freshTestWorld();
    Log::setEchoToStderr(true);
    Log::setEchoLevel(c.lowest);
    engine::LogCapture heard;
    testing::internal::CaptureStderr();
    Log::info("an info line");
    Log::warning("a warning line");
    Log::error("an error line");
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown.find("an info line") != std::string::npos, c.info) << shown;
    EXPECT_EQ(shown.find("[warning] a warning line") != std::string::npos, c.warning) << shown;
    EXPECT_EQ(shown.find("[error] an error line") != std::string::npos, c.error) << shown;
    EXPECT_EQ(heard.lines.size(), 3u);
  }
  // The level belongs to the world: a fresh one shows everything again.
  testing_support::freshTestWorld();
  Log::setEchoToStderr(true);
  testing::internal::CaptureStderr();
  Log::info("shown again");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("shown again"), std::string::npos);
  testing_support::freshTestWorld();
}

}  // namespace
