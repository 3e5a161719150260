// The camera that draws the UI canvas (screen/UI conversions, the assembly
// board, swipes and links use it). Its `uiCamera` is empty on an object
// without a camera: the canvas is then a screen overlay in pixels.
// See MainCamera.hpp for how the registries work.
#pragma once

#include "engine/core/Camera.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

class UICamera : public engine::Behaviour {
  GRENDIVAR_COMPONENT(UICamera)

 public:
  static engine::Ref<UICamera> instance;
  engine::Ref<engine::Camera> uiCamera;

  void Start() override;
  static void reset() { instance.reset(); }
};
