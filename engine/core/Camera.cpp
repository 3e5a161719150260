/*
 * Converts between world and screen coordinates for an orthographic camera and finds the main
 * camera of the current world. Both conversions rest on unitsPerPixel(), which depends on
 * orthographicSize and the screen's height but not its width, so a wider screen shows more world
 * to the sides. Camera::main() keeps its answer in a service of the world and searches the scenes
 * again only when the world's structure version has changed.
 */
#include "engine/core/Camera.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(Camera, Component)

void Camera::declare(TypeBuilder<Camera>& t) {
  t.field("orthographicSize", &Camera::orthographicSize)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("clearColor", &Camera::clearColor)
      .field("depth", &Camera::depth)
      .field("cullingMask", &Camera::cullingMask)
      .field("drawsSprites", &Camera::drawsSprites);
}

namespace {
// The answer of Camera::main(), looked for again only when the hierarchy (or
// a tag) has changed since: many components ask every frame.
struct MainCameraLookup final : WorldService {
  explicit MainCameraLookup(World&) {}
  bool known = false;
  uint64_t structure = 0;
  Ref<Camera> camera;
};

// Scenes are searched in order, and a tagged camera that is disabled or inactive is passed over,
// so a later one can be chosen.
Camera* findMain(World& w) {
  static const std::string kTag = "MainCamera";
  for (const auto& scene : w.scenes().scenes()) {
    Camera* found = nullptr;
    for (const auto& root : scene->rootObjects()) {
      root->visit(false, [&](const GameObject& go) {
        if (go.compareTag(kTag))
          if (auto* c = go.getComponent<Camera>(); c && c->isActiveAndEnabled()) found = c;
        return found == nullptr;
      });
      if (found) return found;
    }
  }
  return nullptr;
}
}  // namespace

Camera* Camera::main() {
  World& w = World::current();
  MainCameraLookup& lookup = w.service<MainCameraLookup>();
  // A null answer is kept as well; known tells it from a search that has not been made yet.
  if (!lookup.known || lookup.structure != w.structureVersion()) {
    lookup.camera = findMain(w);
    lookup.structure = w.structureVersion();
    lookup.known = true;
  }
  return lookup.camera.get();
}

float Camera::pixelWidth() const { return static_cast<float>(Screen::width()); }
float Camera::pixelHeight() const { return static_cast<float>(Screen::height()); }
// A size of 5 on a screen 1000 pixels high gives 10 / 1000 = 0.01.
float Camera::unitsPerPixel() const { return orthographicSize * 2.0f / pixelHeight(); }

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
  // Camera space without the camera's scale: position and rotation only.
  const Transform& t = transform();
  // At 0.01 units per pixel and a height of 1000, an unrotated camera at the origin puts world y 2
  // at 500 + 2 * 100 = 700. z stays in world units.
  Vector3 local = t.rotation().inverse() * (world - t.position());
  float k = 1.0f / unitsPerPixel();
  return {pixelWidth() * 0.5f + local.x * k, pixelHeight() * 0.5f + local.y * k, local.z};
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
  const Transform& t = transform();
  float u = unitsPerPixel();
  Vector3 local{(screen.x - pixelWidth() * 0.5f) * u, (screen.y - pixelHeight() * 0.5f) * u, screen.z};
  return t.position() + t.rotation() * local;
}

Ray Camera::screenPointToRay(Vector2 screen) const {
  // Orthographic: every ray is parallel to the view axis, starting at the camera plane.
  Vector3 origin = screenToWorldPoint({screen.x, screen.y, 0});
  return {origin, transform().forward()};
}

}  // namespace engine
