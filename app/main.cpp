// The game binary: the same program runs in a window and headless.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DevClickLogger.hpp"
#include "app/GameLoop.hpp"
#include "app/LevelRun.hpp"
#include "app/Options.hpp"
#include "app/Screenshots.hpp"
#include "app/version/Version.hpp"
#include "engine/ads/OfflineSettings.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/ContentFolders.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/sdl/FontLibrary.hpp"
#include "engine/sdl/SdlServices.hpp"
#include "game/robotgame/GameTypes.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "game/vantrel/ui/splash/StudioSplash.hpp"

namespace {

#if defined(GRENDIVAR_CONTENT_DIR) && defined(GRENDIVAR_GENERATED_DIR)
// The browser build's content sits at fixed places of its file system: the
// page's packed .data, or the machine's own folders for the node command.
// --content replaces the first; the drawn art is checked all the same
// (configureWorld). There is always content, so never an error.
std::vector<std::string> contentRoots(const app::Options& o, bool& development, std::string& /*error*/) {
  development = false;
  std::vector<std::string> roots = o.contentDirs;
  if (roots.empty()) roots.push_back(GRENDIVAR_CONTENT_DIR);
  roots.push_back(GRENDIVAR_GENERATED_DIR);
  return roots;
}
#else
// Where the content is: the folders asked for, else those found beside the
// program or in the data folder of the prefix the build was configured for
// (engine/platform/ContentFolders.hpp). Empty, with the reason, when there
// is none.
std::vector<std::string> contentRoots(const app::Options& o, bool& development, std::string& error) {
  engine::ContentLocation found =
      engine::locateContent(engine::defaultContentSearch(o.contentDirs, GRENDIVAR_INSTALLED_DATA_DIR));
  if (found.roots.empty()) {
    error = found.error;
    return {};
  }
  std::string list;
  for (const std::string& r : found.roots) list += (list.empty() ? "" : ", ") + r;
  engine::Log::info("grendivar: content from " + found.place + ": " + list);
  development = found.development;
  return found.roots;
}
#endif

// Everything a run sets once belongs to the world it runs in: the content,
// the seed, the OS services and their overrides. False, with the reason,
// when the game has no content to run on.
bool configureWorld(const app::Options& o, std::string& error) {
  engine::Log::setEchoLevel(o.logLevel);
  engine::sdl::installPlatformServices();
  bool development = false;
  std::vector<std::string> roots = contentRoots(o, development, error);
  if (roots.empty()) return false;
  engine::Resources::setRoots(roots);
  // The check reads the folders the content is then looked up in.
  error = engine::checkDrawnArt(engine::Resources::folderIndex());
  if (!error.empty()) return false;
  engine::Random::InitState(o.seed);
  if (!o.dataDir.empty()) engine::Application::setPersistentDataPath(o.dataDir);
  // Developer screenshots: beside a development build's binary, else in the
  // player's data folder (an installed program's folder is not to be written).
  if (!o.appDataDir.empty()) engine::Application::setDataPath(o.appDataDir);
  else if (development) engine::Application::setDataPath(engine::Application::programFolder());
  else engine::Application::setDataPath(engine::Application::persistentDataPath());
  engine::RuntimePlatform platform;
  if (!o.platform.empty() && engine::parseRuntimePlatform(o.platform, platform))
    engine::Application::setPlatform(platform);
  engine::SystemLanguage language;
  if (!o.systemLanguage.empty() && engine::parseSystemLanguage(o.systemLanguage, language))
    engine::Application::setSystemLanguage(language);
  if (!o.culture.empty()) engine::Culture::setCurrent(o.culture);
  if (!o.font.empty()) engine::sdl::FontLibrary::setOverrideFile(o.font);
  engine::Screen::setSimulatedInsets({o.insets.left, o.insets.right, o.insets.top, o.insets.bottom});
  for (const auto& [name, value] : o.adNetwork) {
    std::string unused;
    engine::ads::OfflineSettings::setOverride(name, value, unused);  // checked when parsed
  }
  return true;
}

// The developer switches set at start-up: the environment's list, then the
// command line's (checked when the options were read), so a later entry wins.
void setStartSwitches(const app::Options& o) {
  std::vector<GameDebug::SwitchSetting> switches;
  std::string why;
  if (const char* env = std::getenv("GRENDIVAR_DEBUG"); env && *env && !GameDebug::parseSwitchList(env, switches, why))
    engine::Log::warning("grendivar: GRENDIVAR_DEBUG is not used: " + why);
  std::vector<GameDebug::SwitchSetting> given;
  GameDebug::parseSwitchList(o.debug, given, why);
  switches.insert(switches.end(), given.begin(), given.end());
  GameDebug::setStartSwitches(std::move(switches));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::parseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "grendivar: %s\n\n%s", parsed.error.c_str(), app::usage().c_str());
    return app::kExitUsage;
  }
  app::Options& o = parsed.options;
  if (o.help) {
    std::printf("%s", app::usage().c_str());
    return app::kExitOk;
  }
  if (o.version) {
    std::printf("%s", app::versionText("grendivar").c_str());
    return app::kExitOk;
  }

  registerGameTypes(engine::TypeRegistry::global());
  app::registerAppTypes(engine::TypeRegistry::global());
  // A level started straight away, recorded or replayed (it may take its
  // seed, screen and data folder from the replay).
  app::ScratchFolder scratch;
  std::string runError;
  std::unique_ptr<app::LevelRun> run = app::LevelRun::fromOptions(o, scratch, runError);
  if (!run && !runError.empty()) {
    std::fprintf(stderr, "grendivar: %s\n", runError.c_str());
    return app::kExitUsage;
  }
  // The world the game runs in, made and then configured; the loops run it
  // and end it.
  engine::World::current();
  if (std::string error; !configureWorld(o, error)) {
    engine::Log::error("grendivar: " + error);
    return app::kExitContent;
  }
  setStartSwitches(o);
  // The splash is for players: runs that a recording, a replay or a level
  // drives, and headless ones, start as they always did (--splash asks).
  StudioSplash::enabled = o.splash || (!o.headless && !run);
  if (o.level >= 0 && !app::LevelRun::levelExists(o.level)) {
    const int last = app::LevelRun::lastLevel();
    std::fprintf(stderr, "grendivar: there is no level %d in this game; %s\n", o.level,
                 last < 0 ? "its content has no levels"
                          : ("the levels are 0 (the assembly board) to " + std::to_string(last)).c_str());
    return app::kExitUsage;
  }
  if (app::wantsScreenshot(o)) {
    std::string error;
    o.screenshot = app::screenshotTarget(o, error);
    if (o.screenshot.empty()) {
      engine::Log::error("grendivar: no folder for the screenshot: " + error);
      return app::kExitScreenshot;
    }
  }

  const std::string first = o.scene.empty() ? std::string("Boot") : o.scene;
  if (!engine::SceneManager::exists(first)) {
    engine::Log::error("grendivar: the first scene '" + first + "' is not in the content");
    return app::kExitContent;
  }
  return o.headless ? app::runHeadless(o, first, run.get()) : app::runWindow(o, first, run.get());
}
