// The stage canvas registry: sits on the platform stage's in-game canvas (the
// one enemy health bars are placed on) and publishes it when first
// activated. See MainCamera.hpp for how the registries work.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Canvas.hpp"

class CanvasInGame : public engine::Behaviour {
  GRENDIVAR_COMPONENT(CanvasInGame)

 public:
  static engine::Ref<CanvasInGame> instance;
  engine::Ref<engine::Canvas> canvas;

  void Start() override;
  static void reset() { instance.reset(); }
};
