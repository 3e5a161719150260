// The red flash over the whole screen when the robot is hit: each time the
// overlay is shown it starts at full strength, fades out over `duration`
// seconds and hides itself, so a hit during a fade flashes afresh.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Image.hpp"

class uiRedFlash : public engine::Behaviour {
  GRENDIVAR_COMPONENT(uiRedFlash)

 public:
  engine::Ref<engine::Image> image;  // the overlay's image (its own when unset)
  float alpha = 0.55f;               // opacity at the start of the flash
  float duration = 0.35f;

  void OnEnable() override;
  void OnDisable() override;

  static void declare(engine::TypeBuilder<uiRedFlash>& t);
};
