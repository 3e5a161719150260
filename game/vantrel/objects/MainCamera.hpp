// Camera registries: each sits on a camera object of a scene and, when first
// activated, publishes itself as its type's `instance` with the camera of its
// own object, so that components anywhere can reach the current cameras
// without holding references across scenes. A later registration replaces
// an earlier one; a destroyed registry reads as none.
#pragma once

#include "engine/core/Camera.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

// The scene's main camera.
class MainCamera : public engine::Behaviour {
  GRENDIVAR_COMPONENT(MainCamera)

 public:
  static engine::Ref<MainCamera> instance;
  engine::Ref<engine::Camera> mainCamera;

  void Start() override;
  static void reset() { instance.reset(); }
};
