// Object templates and scenes: any text at the place of a template file
// ("fuzz/Input.json") and of a scene file ("scenes/FuzzInput.json"), loaded
// as the game loads them, with every component type the game's content can
// name. The template is instantiated and the scene loaded, each followed by
// two frames, so the components built from the file wake, start and run
// once, and references, overrides and instances of the game's own templates
// (which a file may name) are resolved.
//
// Promises checked: whatever the file holds, the loaders log and go on (no
// exception, no crash, no undefined behaviour, nothing leaked); a template
// file that is not a JSON object does not load.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/World.hpp"
#include "fuzz/support/FuzzSupport.hpp"
#include "game/robotgame/GameTypes.hpp"

namespace {
std::string contentRoot() { return fuzz::scratchFolder() + "/content"; }

void frames(int n) {
  for (int i = 0; i < n; ++i) engine::World::current().step(1.0f / 60.0f);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  registerGameTypes(engine::TypeRegistry::global());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::text(data, size);
  fuzz::clearFolder(contentRoot());
  fuzz::writeFile(contentRoot() + "/fuzz/Input.json", text);
  fuzz::writeFile(contentRoot() + "/scenes/FuzzInput.json", text);
  fuzz::freshWorld({contentRoot()});
  engine::StaticReset::resetAll();

  const engine::Template* t = engine::Template::load("fuzz/Input");
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (t && !parsed.is_object()) fuzz::fail("a template that is not a JSON object was loaded");
  if (t) {
    t->instantiate();
    frames(2);
  }
  engine::World::current().scenes().loadScene("FuzzInput");
  frames(2);
  return 0;
}
