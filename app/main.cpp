// The game binary: the same program runs in a window and headless.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.hpp"
#include "engine/core/CoreTypes.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::parseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "grendivar: %s\n\n%s", parsed.error.c_str(), app::usage().c_str());
    return 2;
  }
  const app::Options& o = parsed.options;
  if (o.help) {
    std::printf("%s", app::usage().c_str());
    return 0;
  }

  if (!o.contentDir.empty())
    engine::Resources::setRoots({o.contentDir, GRENDIVAR_GENERATED_DIR});
  else
    engine::Resources::setRoots({GRENDIVAR_CONTENT_DIR, GRENDIVAR_GENERATED_DIR});
  engine::registerCoreTypes();
  engine::Random::InitState(o.seed);

  const std::string first = o.scene.empty() ? std::string("Boot") : o.scene;
  engine::World& world = engine::World::current();
  if (!engine::SceneManager::exists(first)) {
    engine::Log::error("grendivar: the first scene '" + first + "' is not in the content");
    return 1;
  }
  world.scenes().loadScene(first);

  if (!o.headless) {
    std::fprintf(stderr, "grendivar: this build has no window yet; running headless\n");
  }
  int frames = o.frames < 0 ? 1 : o.frames;
  for (int i = 0; i < frames; ++i) world.step(1.0f / 60.0f);
  engine::Log::info("grendivar: ran " + std::to_string(frames) + " frames");
  engine::World::reset();
  return 0;
}
