// What a level template tells the stage about itself, on its root object:
// its rectangle in the world (for the follow camera and the fall guard),
// where the robot starts, and its background set. The level being played
// publishes itself as `current` while it is enabled.
#pragma once

#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

class PlatformLevelInfo : public engine::Behaviour {
  GRENDIVAR_COMPONENT(PlatformLevelInfo)

 public:
  static engine::Ref<PlatformLevelInfo> current;

  engine::Rect bounds{};          // world units; a zero width or height means unbounded
  engine::Vector2 playerStart{};  // the robot's feet at the start
  std::string theme;              // "" (meadow), "night", "snow", "lava", "cave"

  bool hasBounds() const { return bounds.width > 0 && bounds.height > 0; }

  void OnEnable() override;
  void OnDisable() override;

  static void declare(engine::TypeBuilder<PlatformLevelInfo>& t);
  static void reset() { current.reset(); }
};
