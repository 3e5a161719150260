// The game binary: the same program runs in a window and headless.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/DevClickLogger.hpp"
#include "app/GameLoop.hpp"
#include "app/LevelRun.hpp"
#include "app/Options.hpp"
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
#include "engine/platform/Culture.hpp"
#include "engine/sdl/FontLibrary.hpp"
#include "engine/sdl/SdlServices.hpp"
#include "game/robotgame/GameTypes.hpp"

namespace {

// The folder the binary is in, where developer screenshots go by default.
std::string binaryFolder() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.parent_path().string();
}

// Everything a run sets once belongs to the world it runs in: the content,
// the seed, the OS services and their overrides.
void configureWorld(const app::Options& o) {
  if (!o.contentDir.empty())
    engine::Resources::setRoots({o.contentDir, GRENDIVAR_GENERATED_DIR});
  else
    engine::Resources::setRoots({GRENDIVAR_CONTENT_DIR, GRENDIVAR_GENERATED_DIR});
  engine::Random::InitState(o.seed);
  engine::sdl::installPlatformServices();
  if (!o.dataDir.empty()) engine::Application::setPersistentDataPath(o.dataDir);
  if (!o.appDataDir.empty()) engine::Application::setDataPath(o.appDataDir);
  else if (std::string here = binaryFolder(); !here.empty()) engine::Application::setDataPath(here);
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
    std::string error;
    engine::ads::OfflineSettings::setOverride(name, value, error);  // checked when parsed
  }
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
  configureWorld(o);

  const std::string first = o.scene.empty() ? std::string("Boot") : o.scene;
  if (!engine::SceneManager::exists(first)) {
    engine::Log::error("grendivar: the first scene '" + first + "' is not in the content");
    return app::kExitContent;
  }
  return o.headless ? app::runHeadless(o, first, run.get()) : app::runWindow(o, first, run.get());
}
