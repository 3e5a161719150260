/*
 * Exposes a level map's settings to content and turns its root-relative extent and start point
 * into world coordinates.
 */
#include "MarvokLevelMap.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

GRENDIVAR_DEFINE_COMPONENT(MarvokLevelMap, engine::Component)
GRENDIVAR_REGISTER_COMPONENT(MarvokLevelMap)

void MarvokLevelMap::declare(engine::TypeBuilder<MarvokLevelMap>& t) {
  t.field("size", &MarvokLevelMap::size)
      .field("playerStart", &MarvokLevelMap::playerStart)
      .field("theme", &MarvokLevelMap::theme)
      .field("parallax", &MarvokLevelMap::parallax)
      .field("skyColor", &MarvokLevelMap::skyColor);
}

// Only the root's position counts, not its scale or rotation: a root at (10, 5) with size (40, 12)
// gives x 10 to 50 and y 5 to 17.
engine::Rect MarvokLevelMap::worldBounds() const {
  engine::Vector3 origin = gameObject().transform().position();
  return {origin.x, origin.y, size.x, size.y};
}

engine::Vector3 MarvokLevelMap::worldPlayerStart() const {
  engine::Vector3 origin = gameObject().transform().position();
  return {origin.x + playerStart.x, origin.y + playerStart.y, origin.z};
}
