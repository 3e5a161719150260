#include <cstdlib>
#include <filesystem>

#include "engine/platform/Application.hpp"
#include "engine/sdl/SdlServices.hpp"
#include "tests/engine/platform/PlatformTest.hpp"

namespace {

using testing_support::ScopedEnv;

class SdlServicesTest : public testing_support::PlatformTest {};

TEST_F(SdlServicesTest, ThePrefPathHonoursXdgDataHome) {
  ScopedEnv xdg("XDG_DATA_HOME", (temp() + "/xdg").c_str());
  ScopedEnv none("GRENDIVAR_DATA_DIR", nullptr);
#if defined(__EMSCRIPTEN__)
  // SDL's folder would be in memory only: the browser build keeps to the
  // page's folder, else the XDG one.
  EXPECT_EQ(engine::sdl::prefPath(), "");
#else
  EXPECT_EQ(engine::sdl::prefPath(), temp() + "/xdg/Grendivar/");
#endif
  engine::sdl::installPlatformServices();
  engine::Application::setPersistentDataPath("");
  EXPECT_EQ(engine::Application::persistentDataPath(), temp() + "/xdg/Grendivar");
  EXPECT_TRUE(std::filesystem::is_directory(temp() + "/xdg/Grendivar"));
}

TEST_F(SdlServicesTest, TheSystemLanguageComesFromSdlsPreferredLocales) {
  ScopedEnv language("LANGUAGE", nullptr);
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv messages("LC_MESSAGES", nullptr);
  ScopedEnv lang("LANG", "zh_TW.UTF-8");
  auto locales = engine::sdl::preferredLocales();
#if defined(__EMSCRIPTEN__)
  // The browser build's tests run under node: no page to ask, and LANG
  // decides below.
  EXPECT_TRUE(locales.empty());
#else
  ASSERT_FALSE(locales.empty());
  EXPECT_EQ(locales.front(), "zh_TW");
#endif
  engine::sdl::installPlatformServices();
  EXPECT_EQ(engine::Application::systemLanguage(), engine::SystemLanguage::ChineseTraditional);
}

TEST_F(SdlServicesTest, TheSdlOpenerStillRefusesEverythingButWebLinks) {
  engine::sdl::installPlatformServices();
  // Refused before SDL sees them: nothing is started.
  EXPECT_FALSE(engine::Application::openURL("file:///etc/passwd"));
  EXPECT_FALSE(engine::Application::openURL("javascript:alert(1)"));
  EXPECT_EQ(log().count("Application.openURL: refused"), 2);
}

}  // namespace
