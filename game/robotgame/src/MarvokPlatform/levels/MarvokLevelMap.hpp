// What a level map tells the stage beyond its objects: the level's extent
// (for the follow camera), where the robot starts, and its look (the
// parallax set and the sky colour). The map converter puts one on the root
// of every level it builds; the stage reads it after instantiating the level.
#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeInfo.hpp"

class MarvokLevelMap : public engine::Component {
  GRENDIVAR_COMPONENT(MarvokLevelMap)

 public:
  // The level covers x from 0 to size.x and y from 0 to size.y, in world
  // units relative to the level's root (the map's bottom-left corner).
  engine::Vector2 size{0, 0};
  // The robot's feet at the start, relative to the level's root.
  engine::Vector2 playerStart{0, 0};
  std::string theme;     // "meadow", "snow", ... (for the level page and music)
  std::string parallax;  // folder of the three background layers, e.g. "stage/bg/snow"
  engine::Color skyColor{0.55f, 0.78f, 0.95f, 1};

  // The level's extent in world units, given where its root is.
  engine::Rect worldBounds() const;
  // The robot's start in world units.
  engine::Vector3 worldPlayerStart() const;

  static void declare(engine::TypeBuilder<MarvokLevelMap>& t);
};
