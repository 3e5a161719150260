// A world camera that shows its scene at the scale of a canvas drawn over
// it, so that world art and UI stay in register on every screen shape: one
// world unit is `canvasUnitsPerWorldUnit` canvas units. The assembly board
// needs it: its blueprint is a world picture and its outlines and claws are
// UI. On the screen shape the layout was made for the camera keeps the size
// it was given (4 on a 2:1 screen for a 1600 x 800 layout).
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Canvas.hpp"

class CameraFitsCanvas : public engine::Behaviour {
  GRENDIVAR_COMPONENT(CameraFitsCanvas)

 public:
  engine::Ref<engine::Canvas> canvas;
  float canvasUnitsPerWorldUnit = 100;

  // The orthographic size that shows the canvas's scale (half the screen's
  // height in world units).
  float sizeFor(int screenHeight) const;
  void LateUpdate() override;
  static void declare(engine::TypeBuilder<CameraFitsCanvas>& t);
};
