// "Is this the Web?" has one answer, GameData::isWeb(): the Web build
// (GameData::platform is Web) or a run told to play as it (the engine's
// pretended platform, --platform Web). The settings panel, the birthday
// picker, the window turn and the ad layer all ask it.
#include <gtest/gtest.h>

#include "engine/platform/Application.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "tests/game/vantrel/core/SpineTest.hpp"

namespace {

using engine::RuntimePlatform;

class WebPlatformTest : public spine_test::SpineTest {};

TEST_F(WebPlatformTest, TheBuildOrTheRunsPlatformMakesItTheWeb) {
  struct Case {
    Platform build;
    RuntimePlatform os;
    bool web;
  };
  const Case cases[] = {
      {Platform::SmartPhone, RuntimePlatform::Android, false},
      {Platform::SmartPhone, RuntimePlatform::IOS, false},
      {Platform::SmartPhone, RuntimePlatform::Linux, false},
      {Platform::SmartPhone, RuntimePlatform::Web, true},  // --platform Web on a desktop
      {Platform::Web, RuntimePlatform::Web, true},         // the browser build
      {Platform::Web, RuntimePlatform::Android, true},     // a browser build stays one whatever it is told
  };
  for (const Case& c : cases) {
    GameData::platform = c.build;
    engine::Application::setPlatform(c.os);
    EXPECT_EQ(GameData::isWeb(), c.web) << "build " << static_cast<int>(c.build) << ", runs on "
                                        << engine::runtimePlatformName(c.os);
  }
}

TEST_F(WebPlatformTest, TheBuildDecidesTheStartValue) {
  // A fresh game starts with the platform of the build it is part of (the
  // fixture plays the desktop build, see asDesktopGame).
  GameData::reset();
  engine::Application::setPlatform(std::nullopt);
#if defined(__EMSCRIPTEN__)
  EXPECT_EQ(GameData::platform, Platform::Web);
  EXPECT_TRUE(GameData::isWeb());
#else
  EXPECT_EQ(GameData::platform, Platform::SmartPhone);
  EXPECT_FALSE(GameData::isWeb()) << "a desktop run not told otherwise";
#endif
}

}  // namespace
