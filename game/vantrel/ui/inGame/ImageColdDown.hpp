// A button greyed out while it cools down, with an overlay that fills up
// over `coldDownTimeSpace` seconds; clickable again in the first frame in
// which no time is left.
#pragma once

#include "engine/core/Asset.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

class ImageColdDown : public engine::Behaviour {
  GRENDIVAR_COMPONENT(ImageColdDown)

 public:
  const engine::Material* materialGray = nullptr;
  engine::Ref<engine::Image> imageGray;  // the overlay, drawn up to its fill amount
  engine::Ref<engine::Image> image;      // this object's own, found at start
  engine::Ref<engine::Button> button;    // this object's own, found at start
  float coldDownTimeSpace = 1;
  float coldDownTimeSpacejs = 0;  // seconds left; cooling while above 0

  // Starts (or restarts) the count.
  void ColdDownStart();

  void Start() override;
  void Update() override;
  static void declare(engine::TypeBuilder<ImageColdDown>& t);
};
