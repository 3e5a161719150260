// The camera that draws the game world (world-to-screen conversions use it).
// See MainCamera.hpp for how the registries work.
#pragma once

#include "engine/core/Camera.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

class SceneCamera : public engine::Behaviour {
  GRENDIVAR_COMPONENT(SceneCamera)

 public:
  static engine::Ref<SceneCamera> instance;
  engine::Ref<engine::Camera> sceneCamera;

  void Start() override;
  static void reset() { instance.reset(); }

 private:
  engine::Routine settle();
};
