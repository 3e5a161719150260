// The content files templates lean on: an animator controller
// ("anim/Fuzz.controller.json") and, after a line "#sprite", the sidecar of
// a drawn sprite ("art/ui/button.sprite.json": pivot, pixels per unit,
// border). The controller runs on an object for a dozen frames with each of
// its parameters set in turn, so its states, clips, transitions and exit
// times are all taken; the sprite is loaded as any image would load it.
//
// Promises checked: whatever the files hold, the loaders log and go on; a
// controller that is not a JSON object does not load; a sprite always
// loads (its picture is there), its numbers finite and its pixels per unit
// above zero.
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/World.hpp"
#include "fuzz/support/FuzzSupport.hpp"
#include "game/robotgame/GameTypes.hpp"

namespace {

std::string contentRoot() { return fuzz::scratchFolder() + "/content"; }

void runController(const engine::AnimatorController& controller) {
  engine::World& world = engine::World::current();
  engine::GameObject* go = world.createGameObject("Animated");
  go->addComponent<engine::SpriteRenderer>();
  auto* animator = go->addComponent<engine::Animator>();
  animator->setController(&controller);
  const auto& parameters = controller.parameters();
  for (int frame = 0; frame < 12; ++frame) {
    if (!parameters.empty()) {
      const auto& p = parameters[static_cast<size_t>(frame) % parameters.size()];
      if (p.type == engine::AnimatorController::ParameterType::Trigger)
        animator->setTrigger(p.name);
      else
        animator->setBool(p.name, frame % 2 == 0);
    }
    world.step(frame % 3 == 0 ? 0.1f : 1.0f / 60.0f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  registerGameTypes(engine::TypeRegistry::global());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> files = fuzz::splitFiles(fuzz::text(data, size), "#sprite");
  fuzz::clearFolder(contentRoot());
  fuzz::writeFile(contentRoot() + "/anim/Fuzz.controller.json", files[0]);
  if (files.size() > 1) fuzz::writeFile(contentRoot() + "/art/ui/button.sprite.json", files[1]);
  fuzz::freshWorld({contentRoot()});

  const engine::AnimatorController* controller = engine::AnimatorController::load("anim/Fuzz");
  if (controller && !nlohmann::json::parse(files[0], nullptr, false).is_object())
    fuzz::fail("a controller that is not a JSON object was loaded");
  if (controller) runController(*controller);

  const engine::Sprite* sprite = engine::Sprite::load("ui/button");
  if (!sprite) fuzz::fail("a bad sidecar lost the sprite");
  const engine::Vector4 b = sprite->border();
  const float ppu = sprite->pixelsPerUnit();
  if (!std::isfinite(sprite->pivot().x) || !std::isfinite(sprite->pivot().y) ||
      !std::isfinite(b.x + b.y + b.z + b.w) || !(ppu > 0) || !std::isfinite(ppu))
    fuzz::fail("the sprite's pivot, border or pixels per unit is not a number it can use");
  return 0;
}
