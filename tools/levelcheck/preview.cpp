// levelpreview: draws a whole level as the game builds it from its map, with
// the game's own sprites, into one PNG, so a designer sees the converted
// level without playing to every corner of it.
//
//   levelpreview [--px N] [--content DIR]... LEVEL OUT.png
//
// LEVEL is a resource path ("marvokLevels/Level2") or a map file; N is the
// pixels per tile (default 32).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/World.hpp"
#include "engine/sdl/HeadlessTarget.hpp"
#include "engine/sdl/Renderer.hpp"
#include "game/robotgame/GameTypes.hpp"

namespace {
int usage() {
  std::fprintf(stderr, "usage: levelpreview [--px N] [--content DIR]... LEVEL OUT.png\n");
  return 2;
}

// "content/marvokLevels/Level2.tmj" -> "marvokLevels/Level2", given the roots.
std::string resourcePath(std::string level) {
  if (level.size() > 4 && level.compare(level.size() - 4, 4, ".tmj") == 0) level.resize(level.size() - 4);
  for (const std::string& root : engine::Resources::roots()) {
    std::string prefix = root + "/";
    if (level.rfind(prefix, 0) == 0) return level.substr(prefix.size());
  }
  size_t at = level.find("marvokLevels/");
  return at == std::string::npos ? level : level.substr(at);
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc), roots, rest;
  int px = 32;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--px" && i + 1 < args.size())
      px = std::max(4, std::min(100, std::atoi(args[++i].c_str())));
    else if (args[i] == "--content" && i + 1 < args.size())
      roots.push_back(args[++i]);
    else
      rest.push_back(args[i]);
  }
  if (rest.size() != 2) return usage();
  if (roots.empty()) roots = {GRENDIVAR_CONTENT_DIR, GRENDIVAR_GENERATED_DIR};
  engine::Resources::setRoots(roots);
  engine::Log::setEchoToStderr(false);
  registerGameTypes(engine::TypeRegistry::global());

  const std::string path = resourcePath(rest[0]);
  const engine::Template* level = engine::Template::load(path);
  if (!level) {
    std::fprintf(stderr, "levelpreview: no level '%s'\n", path.c_str());
    return 1;
  }
  // The level's size from its info component: bounds [x, y, width, height].
  float w = 20, h = 10;
  for (const auto& c : level->root().value("components", nlohmann::json::array()))
    if (c.value("type", std::string()) == "PlatformLevelInfo" && c.contains("bounds")) {
      w = c["bounds"][2].get<float>();
      h = c["bounds"][3].get<float>();
    }
  const int width = static_cast<int>(w * static_cast<float>(px)), height = static_cast<int>(h * static_cast<float>(px));
  engine::Screen::setSize(width, height);
  auto target = engine::sdl::HeadlessTarget::create(width, height);
  if (!target) return 1;
  int status = 0;
  {
    engine::sdl::Renderer renderer(target->renderer());
    engine::GameObject* cam = engine::World::current().createGameObject("Main Camera");
    cam->setTag("MainCamera");
    auto* camera = cam->addComponent<engine::Camera>();
    camera->orthographicSize = h / 2;
    camera->backgroundColor = {0.62f, 0.8f, 0.95f, 1};
    cam->transform().setPosition({w / 2, h / 2, -10});
    level->instantiate();
    engine::World::current().step(1.0f / 60.0f);
    renderer.renderFrame();
    if (!renderer.savePng(rest[1])) status = 1;
    renderer.finishFrame();
    engine::World::reset();
  }
  if (status == 0) std::printf("levelpreview: wrote %s (%d x %d)\n", rest[1].c_str(), width, height);
  return status;
}
