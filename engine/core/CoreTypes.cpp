/*
 * Adds the core's four component types to the registry it is given: both transforms, the camera
 * and the sprite renderer.
 */
#include "engine/core/CoreTypes.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

void registerCoreTypes(TypeRegistry& types) {
  types.add<Transform>();
  types.add<RectTransform>();
  types.add<Camera>();
  types.add<SpriteRenderer>();
}

}  // namespace engine
